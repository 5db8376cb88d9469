#include "stil.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

namespace varlo::ui {

// One of these icons, read when it is first looked at; shared by every copy
// the style hands out.
struct Programmstil::SpaetesBild {
    std::function<QIcon()> machen;
    std::optional<QIcon> fertig;

    const QIcon& icon() {
        if (!fertig) {
            fertig = machen();
            machen = nullptr;
        }
        return *fertig;
    }
};

namespace {

// Adds the given PNG files to icon, read as PNG and nothing else, each with
// its own size; an empty icon when one of them cannot be read.
QIcon AusPng(QIcon icon, std::initializer_list<const char*> dateien) {
    for (const char* datei : dateien) {
        QImageReader leser(QLatin1String(datei), "png");
        leser.setAutoDetectImageFormat(false);
        const QImage bild = leser.read();
        if (bild.isNull()) return {};
        icon.addPixmap(QPixmap::fromImage(bild));
    }
    return icon;
}

// The menu bar and the MDI window take these icons when they are made and
// show them later, if at all; the engine reads the pictures when a picture
// or its size is first asked for, and then answers as the icon read at once
// would.
class SpaetesSymbol final : public QIconEngine {
  public:
    explicit SpaetesSymbol(std::shared_ptr<Programmstil::SpaetesBild> bild)
        : bild_(std::move(bild)) {}

    QIconEngine* clone() const override { return new SpaetesSymbol(*this); }

    QPixmap pixmap(const QSize& groesse, QIcon::Mode modus, QIcon::State zustand) override {
        return icon().pixmap(groesse, 1.0, modus, zustand);
    }
    // The pictures are kept at their own sizes only, as by the icon read at
    // once: a scaled picture is the picture of the size in pixels.
    QPixmap scaledPixmap(const QSize& groesse, QIcon::Mode modus, QIcon::State zustand,
                         qreal) override {
        return pixmap(groesse, modus, zustand);
    }
    QSize actualSize(const QSize& groesse, QIcon::Mode modus, QIcon::State zustand) override {
        const QPixmap bild = pixmap(groesse, modus, zustand);
        return bild.isNull() ? QSize() : bild.size();
    }
    void paint(QPainter* maler, const QRect& rechteck, QIcon::Mode modus,
               QIcon::State zustand) override {
        const QPaintDevice* geraet = maler->device();
        const qreal dpr = geraet ? geraet->devicePixelRatio() : qApp->devicePixelRatio();
        maler->drawPixmap(rechteck, scaledPixmap(rechteck.size() * dpr, modus, zustand, dpr));
    }
    QList<QSize> availableSizes(QIcon::Mode modus, QIcon::State zustand) override {
        return icon().availableSizes(modus, zustand);
    }
    bool isNull() override { return (eigen_ || bild_->fertig) && icon().isNull(); }
    QString iconName() override { return {}; }

    // A copy that is changed keeps its changes to itself.
    void addPixmap(const QPixmap& bild, QIcon::Mode modus, QIcon::State zustand) override {
        Eigenes().addPixmap(bild, modus, zustand);
    }
    void addFile(const QString& datei, const QSize& groesse, QIcon::Mode modus,
                 QIcon::State zustand) override {
        Eigenes().addFile(datei, groesse, modus, zustand);
    }

  private:
    const QIcon& icon() { return eigen_ ? *eigen_ : bild_->icon(); }
    QIcon& Eigenes() {
        if (!eigen_) eigen_ = bild_->icon();
        return *eigen_;
    }

    std::shared_ptr<Programmstil::SpaetesBild> bild_;
    std::optional<QIcon> eigen_;
};

constexpr const char* Logo = ":/qt-project.org/qmessagebox/images/qtlogo-64.png";
constexpr std::initializer_list<const char*> Maximieren = {
    ":/qt-project.org/styles/commonstyle/images/titlebar-max-16.png",
    ":/qt-project.org/styles/commonstyle/images/titlebar-max-32.png",
    ":/qt-project.org/styles/commonstyle/images/titlebar-max-48.png"};
constexpr std::initializer_list<const char*> Erweiterung = {
    ":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-8.png",
    ":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-16.png",
    ":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-32.png"};

} // namespace

Programmstil::Programmstil(const QString& key)
    : QProxyStyle(QStyleFactory::create(key.isEmpty() ? QApplication::style()->name() : key)) {}

QIcon Programmstil::standardIcon(StandardPixmap bild, const QStyleOption* option,
                                 const QWidget* widget) const {
    // What the Fusion style takes for these, left to right.
    const bool rechtsNachLinks = option   ? option->direction == Qt::RightToLeft
                                 : widget ? widget->isRightToLeft()
                                          : QApplication::isRightToLeft();
    if (rechtsNachLinks ||
        baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return QProxyStyle::standardIcon(bild, option, widget);
    const QPointer<QStyle> basis(baseStyle());
    const auto spaet = [bild, basis](std::shared_ptr<SpaetesBild>& gemerkt,
                                     std::function<QIcon()> lesen) {
        if (!gemerkt)
            gemerkt =
                std::make_shared<SpaetesBild>(SpaetesBild{[bild, basis, lesen = std::move(lesen)] {
                                                              // A file that cannot be read: the
                                                              // style's own after all.
                                                              QIcon icon = lesen();
                                                              if (icon.isNull() && basis)
                                                                  icon = basis->standardIcon(bild);
                                                              return icon;
                                                          },
                                                          {}});
        return QIcon(new SpaetesSymbol(gemerkt));
    };
    switch (bild) {
    case SP_TitleBarMenuButton:
        // The small picture comes from the style itself, the large from a file.
        return spaet(menue_, [basis] {
            if (!basis) return QIcon();
            QIcon klein;
            klein.addPixmap(basis->standardPixmap(SP_TitleBarMenuButton));
            return AusPng(klein, {Logo});
        });
    case SP_TitleBarMaxButton:
        return spaet(maximieren_, [] { return AusPng({}, Maximieren); });
    case SP_ToolBarHorizontalExtensionButton:
        return spaet(erweiterung_, [] { return AusPng({}, Erweiterung); });
    default:
        break;
    }
    return QProxyStyle::standardIcon(bild, option, widget);
}

void StilEinrichten() {
    QApplication::setStyle(new Programmstil);
}

} // namespace varlo::ui
