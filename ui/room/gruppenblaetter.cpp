#include "gruppenblaetter.h"

#include "gruppenseiten.h"
#include "pages/qrcode.h"
#include "ui/common/anwendung.h"
#include "ui/common/druckdienst.h"
#include "ui/views/ansicht.h"

#include <QPainter>
#include <QPrinter>
#include <QSvgRenderer>

namespace varlo::ui {

namespace {

QString Q(const std::string& t) {
    return QString::fromStdString(t);
}

void QrMalen(QPainter& p, const QRectF& r, const QString& text) {
    const QImage bild = QrBild(text);
    if (bild.isNull()) return;
    const double seite = std::min(r.width(), r.height());
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRectF(r.topLeft(), QSizeF(seite, seite)), bild);
    p.restore();
}

} // namespace

QImage QrBild(const QString& text) {
    const auto code = seiten::QrCodeMachen(text.toStdString());
    if (!code) return {};
    const int rand = 4, n = code->breite + 2 * rand;
    QImage bild(n, n, QImage::Format_Mono);
    bild.fill(1);
    bild.setColor(0, qRgb(0, 0, 0));
    bild.setColor(1, qRgb(255, 255, 255));
    for (int y = 0; y < code->breite; ++y)
        for (int x = 0; x < code->breite; ++x)
            if (code->punkt(x, y)) bild.setPixel(x + rand, y + rand, 0);
    return bild;
}

Gruppenblaetter::Gruppenblaetter(Anwendung& anwendung, const Gruppenseiten& seiten)
    : a_(anwendung), seiten_(seiten) {}

void Gruppenblaetter::Drucken(QWidget* eltern) {
    a_.druckdienst().Vorschau(QStringLiteral("Gruppenblätter"), eltern,
                              [this](QPrinter& p) { Malen(p); });
}

void Gruppenblaetter::Malen(QPrinter& drucker) {
    QPainter p(&drucker);
    const QRectF seite = drucker.pageLayout().paintRectPixels(drucker.logicalDpiX());
    const double zeile = seite.height() / 52;
    QFont normal(QStringLiteral("Nimbus Sans"));
    normal.setPixelSize(static_cast<int>(zeile * 0.7));
    QFont fett = normal;
    fett.setBold(true);
    QFont titel = fett;
    titel.setPixelSize(static_cast<int>(zeile * 1.5));
    for (int g = 1; g <= a_.spiel().AnzGruppen; ++g) {
        if (g > 1) NeueSeite(drucker);
        const seiten::Seite s = seiten_.seite(g);
        double y = seite.top();
        QSvgRenderer(Gruppenbild(g)).render(&p, QRectF(seite.left(), y, zeile * 2.5, zeile * 2.5));
        p.setFont(titel);
        p.drawText(QRectF(seite.left() + zeile * 3, y, seite.width(), zeile * 2.5),
                   Qt::AlignVCenter, Q(s.titel));
        const QString qr = seiten_.seitenadresse(g);
        if (!qr.isEmpty())
            QrMalen(p, QRectF(seite.right() - zeile * 6, y, zeile * 6, zeile * 6), qr);
        y += zeile * 3;
        p.setFont(fett);
        for (const seiten::Wert& w : s.kopf)
            if (w.id != "titel") {
                p.drawText(QRectF(seite.left(), y, seite.width(), zeile), Qt::AlignLeft, Q(w.text));
                y += zeile;
            }
        y += zeile * 2;
        // Two columns of boxes, in the page's order.
        const double spalte = seite.width() / 2 - zeile;
        double links = seite.left(), oben = y, unten = y;
        for (const seiten::Abschnitt& a : s.abschnitte) {
            const double hoehe =
                zeile * (static_cast<double>(a.zeilen.size()) + 1.5 + (a.spalten.empty() ? 0 : 1));
            if (y + hoehe > seite.bottom()) {
                links += spalte + 2 * zeile;
                y = oben;
            }
            p.setFont(fett);
            p.drawText(QRectF(links, y, spalte, zeile), Q(a.titel));
            y += zeile * 1.2;
            const int n = static_cast<int>(std::max<std::size_t>(1, a.spalten.size()));
            const double zahl = spalte * (a.spalten.empty() ? 0.35 : 0.16);
            p.setFont(normal);
            for (int i = 0; i < static_cast<int>(a.spalten.size()); ++i)
                p.drawText(QRectF(links + spalte - zahl * (n - i), y, zahl, zeile), Qt::AlignRight,
                           Q(a.spalten[static_cast<std::size_t>(i)]));
            if (!a.spalten.empty()) y += zeile;
            for (const seiten::Zeile& z : a.zeilen) {
                p.setFont(normal);
                p.drawText(QRectF(links, y, spalte - zahl * n, zeile), Qt::AlignLeft,
                           Q(z.beschriftung));
                p.setFont(fett);
                for (int i = 0; i < static_cast<int>(z.werte.size()); ++i)
                    p.drawText(QRectF(links + spalte - zahl * (n - i), y, zahl, zeile),
                               Qt::AlignRight, Q(z.werte[static_cast<std::size_t>(i)].text));
                y += zeile;
            }
            y += zeile * 0.8;
            unten = std::max(unten, y);
        }
    }
}

Zugangskarten::Zugangskarten(Anwendung& anwendung, const Gruppenseiten& seiten)
    : a_(anwendung), seiten_(seiten) {}

void Zugangskarten::Drucken(QWidget* eltern) {
    a_.druckdienst().Vorschau(QStringLiteral("Zugangskarten"), eltern,
                              [this](QPrinter& p) { Malen(p); });
}

void Zugangskarten::Malen(QPrinter& drucker) {
    QPainter p(&drucker);
    const QRectF seite = drucker.pageLayout().paintRectPixels(drucker.logicalDpiX());
    const double hoehe = seite.height() / 2, zeile = hoehe / 16;
    QFont text(QStringLiteral("Nimbus Sans"));
    text.setPixelSize(static_cast<int>(zeile * 0.6));
    QFont name = text;
    name.setBold(true);
    name.setPixelSize(static_cast<int>(zeile * 1.4));
    for (int g = 1; g <= a_.spiel().AnzGruppen; ++g) {
        if (g > 1 && g % 2 == 1) NeueSeite(drucker);
        const QRectF karte(seite.left(), seite.top() + hoehe * ((g - 1) % 2), seite.width(),
                           hoehe - zeile);
        p.setPen(QPen(Qt::black, zeile * 0.08, Qt::DashLine));
        p.drawRect(karte);
        p.setPen(Qt::black);
        const QRectF innen = karte.adjusted(zeile, zeile, -zeile, -zeile);
        QSvgRenderer(Gruppenbild(g))
            .render(&p, QRectF(innen.topLeft(), QSizeF(zeile * 2, zeile * 2)));
        p.setFont(name);
        p.drawText(QRectF(innen.left() + zeile * 2.5, innen.top(), innen.width(), zeile * 2),
                   Qt::AlignVCenter, QString::fromStdString(a_.spiel().Gruppenname(g)));
        const QString adresse = seiten_.seitenadresse(g);
        QrMalen(p, QRectF(innen.left(), innen.top() + zeile * 3, zeile * 9, zeile * 9), adresse);
        p.setFont(text);
        const QRectF rechts(innen.left() + zeile * 10, innen.top() + zeile * 3,
                            innen.width() - zeile * 10, zeile * 9);
        p.drawText(rechts, Qt::TextWordWrap,
                   QStringLiteral("Code mit der Kamera des Telefons lesen oder die Adresse "
                                  "eintippen:\n\n%1\n\nDas Telefon muss im Netz des Raums sein. "
                                  "Die Seite zeigt eure Zahlen und folgt dem Spiel von selbst.")
                       .arg(adresse.isEmpty() ? QStringLiteral("(Gruppenseiten aus)") : adresse));
    }
}

} // namespace varlo::ui
