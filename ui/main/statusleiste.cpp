#include "statusleiste.h"

#include "ui/common/farbe.h"
#include "ui/common/geometrie.h"
#include "ui/common/hilfe.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace varlo::ui {

namespace {
constexpr int Hoehe = 405;
const QChar Block(0x2588); // the full block of the line-drawing font

QString Zweistellig(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QFont Karoschrift(qreal punkte) {
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(punkte);
    return f;
}
} // namespace

QString Uhrzeittext(double sekunden, QChar trenner) {
    const long s = std::lround(std::floor(std::max(0.0, sekunden)));
    return Zweistellig(static_cast<int>(s / 3600 % 24)) + QLatin1Char(':') +
           Zweistellig(static_cast<int>(s / 60 % 60)) + trenner +
           Zweistellig(static_cast<int>(s % 60));
}

QString Datumtext(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yy"));
}

QString Speichertext(qint64 bytes) {
    return QString::number(std::max<qint64>(0, bytes) / 1000) + QStringLiteral(" KB");
}

qreal PassendeGroesse(const QFont& schrift, const QString& text, int breite) {
    // Every size tried is a font to load (a good half millisecond the first
    // time), so the search starts at the size that the width at the full size
    // suggests and goes from there to where the fitting sizes begin. The width
    // grows with the size, so the answer is the one stepping down from the top
    // would find.
    const qreal oben = schrift.pointSizeF();
    const int stufen = static_cast<int>(std::ceil((oben - 5) / 0.25)) - 1; // the last is above 5
    if (stufen < 0) return oben;
    QFont f = schrift;
    const auto weite = [&](int stufe) {
        f.setPointSizeF(oben - 0.25 * stufe);
        return QFontMetrics(f).horizontalAdvance(text);
    };
    const int ganz = weite(0);
    if (ganz <= breite || stufen == 0) return oben;
    const qreal geschaetzt = ganz > 0 ? oben * std::max(breite, 0) / ganz : 0;
    int stufe = std::clamp(static_cast<int>(std::ceil((oben - geschaetzt) / 0.25)), 1, stufen);
    if (weite(stufe) <= breite) {
        while (stufe > 1 && weite(stufe - 1) <= breite)
            --stufe;
    } else {
        while (stufe < stufen)
            if (weite(++stufe) <= breite) break;
    }
    return oben - 0.25 * stufe;
}

Statusleiste::Statusleiste(QWidget* parent) : Panel3D(parent, QStringLiteral(" Anzeige")) {
    setObjectName(QStringLiteral("pnlHilfe"));
    setFixedHeight(Twips(Hoehe));
    setHintergrund(Farbe(0x00C0C0C0));
    setAusrichtung(Qt::AlignLeft | Qt::AlignVCenter);
    QFont f = font();
    f.setPointSizeF(8.25);
    setFont(f);
    HilfeSetzen(this, QStringLiteral("  Anzeigepaneel für Kurz-Hilfe "));

    pnlKaro_ = Feld("pnlKaro", 60, 2550, QStringLiteral(" Û "), {});
    pnlKaro_->setFont(Karoschrift(6.75));
    pnlKaro_->setTextfarbe(Farbe(0x00800000));
    pnlKaro_->setAusrichtung(Qt::AlignLeft | Qt::AlignVCenter);
    pnlKaro_->hide();
    pnlDatum_ = Feld("pnlDatum", 5880, 855, QStringLiteral(" Datum"),
                     QStringLiteral("  Aktuelles Datum des Computer-Systems"));
    pnlZeit_ = Feld("pnlZeit", 6780, 855, QStringLiteral(" Zeit"),
                    QStringLiteral("  Aktuelle Uhrzeit des Computer-Systems"));
    pnlTimer_ =
        Feld("pnlTimer", 7740, 855, QStringLiteral(" Time :"),
             QStringLiteral("  Zeit, die seit dem Beginn des Programmstartes vergangen ist"));
    pnlRAM_ = Feld("pnlRAM", 8700, 855, QStringLiteral("RAM"),
                   QStringLiteral("  Zur Verfügung stehender Speicherplatz des Systems"));
    Einpassen();
}

Panel3D* Statusleiste::Feld(const char* name, int links, int breite, const QString& caption,
                            const QString& hilfe) {
    auto* p = new Panel3D(this, caption);
    p->setObjectName(QLatin1String(name));
    p->setGeometry(TwipsRechteck(links, 60, breite, 300));
    p->setHintergrund(Farbe(0x00C0C0C0));
    p->setRand(Rand::Vertieft);
    p->setFont(font());
    if (!hilfe.isEmpty()) HilfeSetzen(p, hilfe);
    return p;
}

void Statusleiste::SpeicherZeigen(qint64 bytes) {
    const QString text = Speichertext(bytes);
    // Today's memory sizes need more digits than the panel was made for.
    QFont f = font();
    f.setPointSizeF(PassendeGroesse(f, text, pnlRAM_->width() - 4));
    pnlRAM_->setFont(f);
    pnlRAM_->setCaption(text);
    pnlRAM_->setTextfarbe(bytes < 1000 ? Farbe(0x000000FF) : QColor(Qt::black));
}

void Statusleiste::Karo(int n) {
    QString c = pnlKaro_->caption();
    for (int i = 0; i < n; ++i)
        c += QLatin1Char(' ') + Block;
    pnlKaro_->setCaption(c);
}

void Statusleiste::FortschrittStart(const QString& text) {
    if (fortschritt_) {
        FortschrittSchritt(1);
        return;
    }
    fortschritt_ = 1;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    vorFortschritt_ = caption();
    fortschrittText_ = text;
    setCaption(text);
    pnlKaro_->resize(Twips(2550), pnlKaro_->height());
    pnlKaro_->setFont(Karoschrift(5.25));
    pnlKaro_->setCaption({});
    pnlKaro_->show();
    Einpassen();
    Karo(1);
    update();
}

void Statusleiste::FortschrittSchritt(int n) {
    // The length is tested once, so one call may go past the limit.
    if (pnlKaro_->caption().size() < KaroGrenze) Karo(n);
}

void Statusleiste::FortschrittEnde() {
    fortschritt_ = 0;
    pnlKaro_->hide();
    pnlKaro_->setCaption({});
    // "Ich lade ..." does not outlive the loading.
    if (caption() == fortschrittText_) setCaption(vorFortschritt_);
    fortschrittText_.clear();
    Einpassen();
    update();
}

void Statusleiste::setCaption(const QString& text) {
    Panel3D::setCaption(text);
    Einpassen();
}

void Statusleiste::resizeEvent(QResizeEvent* e) {
    Panel3D::resizeEvent(e);
    Einpassen();
}

// The help line uses the room left of the date panel; a running progress
// display takes the start of it.
QRect Statusleiste::zeilenfeld() const {
    const int links = pnlKaro_->isVisible() ? pnlKaro_->geometry().right() + 6 : Twips(60) + 2;
    return QRect(links, 0, pnlDatum_->x() - 4 - links, height());
}

void Statusleiste::Einpassen() {
    if (!pnlDatum_) return; // still being made
    const QString text = caption();
    const int breite = std::max(0, zeilenfeld().width());
    // Smaller down to a size still read at a glance, then shortened.
    constexpr qreal Kleinste = 7;
    QFont f = font();
    const qreal passend = PassendeGroesse(f, text, breite);
    f.setPointSizeF(std::max(passend, std::min(Kleinste, f.pointSizeF())));
    zeilenschrift_ = f;
    const QFontMetrics fm(f);
    gekuerzt_ = fm.horizontalAdvance(text) > breite;
    gezeigt_ = gekuerzt_ ? fm.elidedText(text, Qt::ElideRight, breite) : text;
    const QString tipp = gekuerzt_ ? text.trimmed() : QString();
    if (toolTip() != tipp) setToolTip(tipp);
    if (accessibleDescription() != tipp) setAccessibleDescription(tipp);
    update();
}

void Statusleiste::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), hintergrund());
    Rahmenlinie(p, rect(), true);
    const QRect feld = zeilenfeld();
    p.setPen(textfarbe());
    p.setFont(zeilenschrift_);
    p.setClipRect(feld);
    p.drawText(feld, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, gezeigt_);
}

} // namespace varlo::ui
