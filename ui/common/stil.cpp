#include "stil.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <initializer_list>

namespace varlo::ui {

namespace {

// Adds the given PNG files to icon, read as PNG and nothing else, each with
// its own size; an empty icon when one of them is missing.
QIcon AusPng(QIcon icon, std::initializer_list<const char*> dateien) {
    for (const char* datei : dateien) {
        const QString pfad = QLatin1String(datei);
        if (!QFile::exists(pfad)) return {};
        QImageReader leser(pfad, "png");
        leser.setAutoDetectImageFormat(false);
        const QImage bild = leser.read();
        if (bild.isNull()) return {};
        icon.addPixmap(QPixmap::fromImage(bild));
    }
    return icon;
}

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
    const auto gelesen = [](std::optional<QIcon>& icon, auto lesen) -> const QIcon& {
        if (!icon) icon = lesen();
        return *icon;
    };
    const QIcon* icon = nullptr;
    switch (bild) {
    case SP_TitleBarMenuButton:
        // The small picture comes from the style itself, the large from a file.
        icon = &gelesen(menue_, [&] {
            QIcon klein;
            klein.addPixmap(baseStyle()->standardPixmap(SP_TitleBarMenuButton));
            return AusPng(klein, {":/qt-project.org/qmessagebox/images/qtlogo-64.png"});
        });
        break;
    case SP_TitleBarMaxButton:
        icon = &gelesen(maximieren_, [] {
            return AusPng({}, {":/qt-project.org/styles/commonstyle/images/titlebar-max-16.png",
                               ":/qt-project.org/styles/commonstyle/images/titlebar-max-32.png",
                               ":/qt-project.org/styles/commonstyle/images/titlebar-max-48.png"});
        });
        break;
    case SP_ToolBarHorizontalExtensionButton:
        icon = &gelesen(erweiterung_, [] {
            return AusPng({}, {":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-8.png",
                               ":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-16.png",
                               ":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-32.png"});
        });
        break;
    default:
        break;
    }
    if (icon && !icon->isNull()) return *icon;
    return QProxyStyle::standardIcon(bild, option, widget);
}

void StilEinrichten() {
    QApplication::setStyle(new Programmstil);
}

} // namespace varlo::ui
