/*
 * Paints group sheets, access cards and the tournament card with QPainter onto a QPrinter. Drucken
 * hands the print service a callback that runs Malen, which does the layout and can also be called
 * directly. Malen reads the game from the Anwendung and page contents, addresses and codes from
 * Gruppenseiten, and changes neither. Lengths derive from one unit, zeile, a fraction of the
 * printable height, so the layout keeps its proportions at any printer resolution. The helpers at
 * the top fit text into a width and turn an address into a QR picture.
 */
#include "gruppenblaetter.h"

#include "gruppenseiten.h"
#include "pages/qrcode.h"
#include "stand.h"
#include "ui/common/anwendung.h"
#include "ui/common/druckdienst.h"
#include "ui/views/ansicht.h"

#include <QFontMetricsF>

#include <QPainter>
#include <QPrinter>
#include <QSvgRenderer>

namespace varlo::ui {

namespace {

QString Q(const std::string& t) {
    return QString::fromStdString(t);
}

// Draws the code as a square at the top left of `r`, with the shorter side of `r` as its edge. If
// no code could be made, the place stays blank and the rest of the sheet is unaffected.
void QrMalen(QPainter& p, const QRectF& r, const QString& text) {
    const QImage bild = QrBild(text);
    if (bild.isNull()) return;
    const double seite = std::min(r.width(), r.height());
    p.save();
    // Smoothing would blur the edges of the modules when the small picture is scaled up to printer
    // pixels. The save and restore around it keep the setting from leaking into the caller's
    // painter.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRectF(r.topLeft(), QSizeF(seite, seite)), bild);
    p.restore();
}

// One line in `r`, in `f` or smaller down to `kleinste` of its size.
void EinzeiligSetzen(QPainter& p, const QRectF& r, QFont f, const QString& t, double kleinste) {
    // With a size of 100 and `kleinste` 0.5 the font shrinks in steps of one pixel to 50 at the
    // least; text still too wide then ends in an ellipsis. The lower bound of 1 is needed because
    // Qt accepts only pixel sizes above zero. `f` is a copy, so the caller's font keeps its size.
    const int groesse = f.pixelSize(), mindest = std::max(1, static_cast<int>(groesse * kleinste));
    while (f.pixelSize() > mindest && QFontMetricsF(f, p.device()).horizontalAdvance(t) > r.width())
        f.setPixelSize(f.pixelSize() - 1);
    p.setFont(f);
    p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetricsF(f, p.device()).elidedText(t, Qt::ElideRight, r.width()));
}

// The address whole: on one line, smaller where it is long, down to half the
// size; below that broken at any character, never cut. Returns the height used.
double AdresseSetzen(QPainter& p, const QRectF& r, QFont f, const QString& adresse) {
    // Unlike EinzeiligSetzen, no ellipsis is allowed here: an address with missing characters
    // could not be typed.
    const int mindest = std::max(1, f.pixelSize() / 2);
    while (f.pixelSize() > mindest &&
           QFontMetricsF(f, p.device()).horizontalAdvance(adresse) > r.width())
        f.setPixelSize(f.pixelSize() - 1);
    p.setFont(f);
    const QFontMetricsF fm(f, p.device());
    if (fm.horizontalAdvance(adresse) <= r.width()) {
        p.drawText(QRectF(r.left(), r.top(), r.width(), fm.height()), Qt::AlignLeft, adresse);
        return fm.height();
    }
    // The wrapped text is measured first and then drawn in a rectangle of just that height. The
    // caller adds the returned height to its own y, so a broken address pushes the text below it
    // down instead of overlapping it.
    const QRectF b = p.boundingRect(QRectF(r.left(), r.top(), r.width(), r.height() * 10),
                                    Qt::TextWrapAnywhere, adresse);
    p.drawText(QRectF(r.left(), r.top(), r.width(), b.height()), Qt::TextWrapAnywhere, adresse);
    return b.height();
}

} // namespace

// mid stops at the end of the string, so the last group may be shorter: "abcdefghij" becomes "abcd
// efgh ij". An empty code gives an empty string.
QString Vierergruppen(const QString& code) {
    QStringList teile;
    for (qsizetype i = 0; i < code.size(); i += 4)
        teile << code.mid(i, 4);
    return teile.join(QLatin1Char(' '));
}

// Returns a null image when the text cannot be encoded; callers must test for it.
QImage QrBild(const QString& text) {
    const auto code = seiten::QrCodeMachen(text.toStdString());
    if (!code) return {};
    // The quiet zone lies on both sides: a code 25 modules wide gives a picture of 33 by 33
    // pixels, with module (0, 0) at pixel (4, 4).
    const int rand = 4, n = code->breite + 2 * rand;
    QImage bild(n, n, QImage::Format_Mono);
    // A mono image stores colour indexes: everything starts as index 1, white, and the loop sets
    // only the dark modules to index 0, black. The quiet zone is never touched and so stays white.
    bild.fill(1);
    bild.setColor(0, qRgb(0, 0, 0));
    bild.setColor(1, qRgb(255, 255, 255));
    for (int y = 0; y < code->breite; ++y)
        for (int x = 0; x < code->breite; ++x)
            if (code->punkt(x, y)) bild.setPixel(x + rand, y + rand, 0);
    return bild;
}

// Only references are kept, so both arguments must outlive this object.
Gruppenblaetter::Gruppenblaetter(Anwendung& anwendung, const Gruppenseiten& seiten)
    : a_(anwendung), seiten_(seiten) {}

// The callback captures `this`, so the object must live for as long as the callback can be called.
// Malen keeps no state between calls and can run repeatedly.
void Gruppenblaetter::Drucken(QWidget* eltern) {
    a_.druckdienst().Vorschau(QStringLiteral("Gruppenblätter"), eltern,
                              [this](QPrinter& p) { Malen(p); });
}

void Gruppenblaetter::Malen(QPrinter& drucker) {
    QPainter p(&drucker);
    const QRectF seite = drucker.pageLayout().paintRectPixels(drucker.logicalDpiX());
    // A printable height of 5200 pixels gives a unit of 100, body text of 70 pixels and a title of
    // 150.
    const double zeile = seite.height() / 52;
    QFont normal(QStringLiteral("Nimbus Sans"));
    normal.setPixelSize(static_cast<int>(zeile * 0.7));
    QFont fett = normal;
    fett.setBold(true);
    QFont titel = fett;
    titel.setPixelSize(static_cast<int>(zeile * 1.5));
    for (int g = 1; g <= a_.spiel().AnzGruppen; ++g) {
        // The break comes before every group except the first, so the job has no empty page at its
        // start or end.
        if (g > 1) NeueSeite(drucker);
        // Built from the game as it stands now. This works with the pages switched off too; only
        // the address is empty then, and the code is left out.
        const seiten::Seite s = seiten_.seite(g);
        double y = seite.top();
        QSvgRenderer(Gruppenbild(g)).render(&p, QRectF(seite.left(), y, zeile * 2.5, zeile * 2.5));
        p.setFont(titel);
        p.drawText(QRectF(seite.left() + zeile * 3, y, seite.width(), zeile * 2.5),
                   Qt::AlignVCenter, Q(s.titel));
        p.setFont(normal);
        p.drawText(QRectF(seite.left() + zeile * 3, y + zeile * 1.8, seite.width(), zeile),
                   Qt::AlignLeft, Spieltext(a_));
        const QString qr = seiten_.seitenadresse(g);
        if (!qr.isEmpty())
            QrMalen(p, QRectF(seite.right() - zeile * 6, y, zeile * 6, zeile * 6), qr);
        y += zeile * 3;
        p.setFont(fett);
        // The title already stands in large type above. Since y moves only inside the condition,
        // the skipped entry leaves no gap.
        for (const seiten::Wert& w : s.kopf)
            if (w.id != "titel") {
                p.drawText(QRectF(seite.left(), y, seite.width(), zeile), Qt::AlignLeft, Q(w.text));
                y += zeile;
            }
        y += zeile * 2;
        // Two columns of boxes, in the page's order.
        const double spalte = seite.width() / 2 - zeile;
        // With a page 1000 wide and a unit of 20, a column is 480 wide; the second begins at 520
        // and ends exactly at the right edge. `oben` remembers where the boxes begin, so that the
        // second column starts level with the first.
        double links = seite.left(), oben = y, unten = y;
        for (const seiten::Abschnitt& a : s.abschnitte) {
            // The height is known before anything is drawn, so a box moves to the next column
            // whole. Five rows with column headings count as 7.5 units: the title takes 1.2, the
            // headings 1 and the rows 5, which leaves 0.3. The full gap of 0.8 after a box is not
            // part of the test, so a last box may end close to the bottom.
            const double hoehe =
                zeile * (static_cast<double>(a.zeilen.size()) + 1.5 + (a.spalten.empty() ? 0 : 1));
            if (y + hoehe > seite.bottom()) {
                links += spalte + 2 * zeile;
                y = oben;
            }
            p.setFont(fett);
            p.drawText(QRectF(links, y, spalte, zeile), Q(a.titel));
            y += zeile * 1.2;
            // A box without headings has one value column of 35 percent of the width; otherwise
            // each heading gets 16 percent. In a column 480 wide, three headings take 76.8 each
            // and leave 249.6 for the row's label.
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
                // Uses the same n as the headings, so values stand under them and value n - 1 ends
                // at the right edge. A row must not hold more than n values; with fewer, the
                // places on the right stay empty.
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
    // Half a page is 16 units. The frame takes 15, leaving one unit between cards, and one unit of
    // padding on each side leaves 13 inside.
    const double hoehe = seite.height() / 2, zeile = hoehe / 16;
    QFont text(QStringLiteral("Nimbus Sans"));
    text.setPixelSize(static_cast<int>(zeile * 0.6));
    QFont fett = text;
    fett.setBold(true);
    QFont name = fett;
    name.setPixelSize(static_cast<int>(zeile * 1.4));
    const Spiel& s = a_.spiel();
    // The groups' cards, then the public page's.
    std::vector<int> karten;
    for (int g = 1; g <= s.AnzGruppen; ++g)
        karten.push_back(g);
    // Number 0 means the public page here, as it does for seitenadresse and as the index into the
    // codes.
    if (seiten_.oeffentlich()) karten.push_back(0);
    const bool nurHier = seiten_.nurDieserRechner();
    for (std::size_t k = 0; k < karten.size(); ++k) {
        const int g = karten[k];
        // Even positions take the upper half and odd ones the lower. Five groups and the public
        // page are six cards on three pages.
        if (k > 0 && k % 2 == 0) NeueSeite(drucker);
        const QRectF karte(seite.left(), seite.top() + hoehe * static_cast<double>(k % 2),
                           seite.width(), hoehe - zeile);
        p.setPen(QPen(Qt::black, zeile * 0.08, Qt::DashLine));
        p.drawRect(karte);
        p.setPen(Qt::black);
        const QRectF innen = karte.adjusted(zeile, zeile, -zeile, -zeile);
        if (g > 0)
            QSvgRenderer(Gruppenbild(g))
                .render(&p, QRectF(innen.topLeft(), QSizeF(zeile * 2, zeile * 2)));
        const QRectF kopf(innen.left() + zeile * 2.5, innen.top(), innen.width() - zeile * 2.5,
                          zeile * 2);
        EinzeiligSetzen(p, kopf, name, g > 0 ? Q(s.Gruppenname(g)) : Oeffentlichtext, 0.5);
        const QString adresse = seiten_.seitenadresse(g);
        // The code fills units 3 to 12 of the 13 inside, and the line with the game's file runs
        // from 12.2 to 13.0. The text column starts at unit 10 across, one unit right of the code.
        QrMalen(p, QRectF(innen.left(), innen.top() + zeile * 3, zeile * 9, zeile * 9), adresse);

        // Beside the code, top down: how to use it, the address whole on one
        // line (smaller, or broken at any character, where it is long), the
        // code in groups of four for typing, what the page does.
        const double links = innen.left() + zeile * 10, breite = innen.width() - zeile * 10;
        double y = innen.top() + zeile * 3;
        // Draws a wrapped paragraph at y and moves y past it, so the order of the calls is the
        // order on paper.
        const auto absatz = [&](const QFont& f, const QString& t) {
            p.setFont(f);
            const QRectF r = p.boundingRect(QRectF(links, y, breite, hoehe), Qt::TextWordWrap, t);
            p.drawText(QRectF(links, y, breite, r.height()), Qt::TextWordWrap, t);
            y += r.height() + zeile * 0.4;
        };
        absatz(text, QStringLiteral("Code mit der Kamera des Telefons lesen oder die Adresse "
                                    "eintippen:"));
        if (adresse.isEmpty()) {
            absatz(fett, QStringLiteral("(Gruppenseiten aus)"));
        } else {
            // The rectangle's height of 2.2 units does not limit the address; y advances by the
            // height really used.
            y += AdresseSetzen(p, QRectF(links, y, breite, zeile * 2.2), fett, adresse) +
                 zeile * 0.4;
            absatz(text, QStringLiteral("Code zum Eintippen:"));
            EinzeiligSetzen(p, QRectF(links, y, breite, zeile), fett,
                            Vierergruppen(QString::fromStdString(
                                seiten_.codes().gruppe[static_cast<std::size_t>(g)])),
                            0.5);
            y += zeile * 1.3;
        }
        absatz(text, g > 0 ? QStringLiteral("Das Telefon muss im Netz des Raums sein. Die Seite "
                                            "zeigt eure Zahlen und folgt dem Spiel von selbst.")
                           : QStringLiteral("Das Telefon muss im Netz des Raums sein. Die Seite "
                                            "zeigt den Spielstand, wie ihn der Beamer zeigt, und "
                                            "folgt dem Spiel von selbst."));
        // Across the card, below its name: no phone reaches such an address.
        if (nurHier)
            EinzeiligSetzen(p, QRectF(innen.left(), innen.top() + zeile * 2, innen.width(), zeile),
                            fett, NurHierWarnung, 0.6);
        // The game's file below the code, where the text beside it never reaches.
        EinzeiligSetzen(p, QRectF(innen.left(), innen.top() + zeile * 12.2, zeile * 9, zeile * 0.8),
                        text, Spieltext(a_), 0.6);
    }
}

Turnierkarte::Turnierkarte(Anwendung& anwendung, const Gruppenseiten& seiten)
    : a_(anwendung), seiten_(seiten) {}

void Turnierkarte::Drucken(QWidget* eltern) {
    a_.druckdienst().Vorschau(QStringLiteral("Turnierkarte"), eltern,
                              [this](QPrinter& p) { Malen(p); });
}

// As large as an access card, in the upper half of the page.
void Turnierkarte::Malen(QPrinter& drucker) {
    QPainter p(&drucker);
    const QRectF seite = drucker.pageLayout().paintRectPixels(drucker.logicalDpiX());
    const double hoehe = seite.height() / 2, zeile = hoehe / 16;
    QFont text(QStringLiteral("Nimbus Sans"));
    text.setPixelSize(static_cast<int>(zeile * 0.6));
    QFont fett = text;
    fett.setBold(true);
    QFont name = fett;
    name.setPixelSize(static_cast<int>(zeile * 1.4));
    const QRectF karte(seite.left(), seite.top(), seite.width(), hoehe - zeile);
    p.setPen(QPen(Qt::black, zeile * 0.08, Qt::DashLine));
    p.drawRect(karte);
    p.setPen(Qt::black);
    const QRectF innen = karte.adjusted(zeile, zeile, -zeile, -zeile);
    EinzeiligSetzen(p, QRectF(innen.left(), innen.top(), innen.width(), zeile * 2), name,
                    Turniertext, 0.5);
    // Empty while the pages are off; the card then shows a note in place of the address and the
    // code for typing.
    const QString adresse = seiten_.turnieradresse();
    QrMalen(p, QRectF(innen.left(), innen.top() + zeile * 3, zeile * 9, zeile * 9), adresse);
    const double links = innen.left() + zeile * 10, breite = innen.width() - zeile * 10;
    double y = innen.top() + zeile * 3;
    const auto absatz = [&](const QFont& f, const QString& t) {
        p.setFont(f);
        const QRectF r = p.boundingRect(QRectF(links, y, breite, hoehe), Qt::TextWordWrap, t);
        p.drawText(QRectF(links, y, breite, r.height()), Qt::TextWordWrap, t);
        y += r.height() + zeile * 0.4;
    };
    absatz(text, QStringLiteral("Für den Rechner, der das Turnier führt: unter „Wertung → "
                                "Turnier …“ diese Adresse eintragen:"));
    if (adresse.isEmpty()) {
        absatz(fett, QStringLiteral("(Gruppenseiten aus)"));
    } else {
        y += AdresseSetzen(p, QRectF(links, y, breite, zeile * 2.2), fett, adresse) + zeile * 0.4;
        absatz(text, QStringLiteral("Code zum Eintippen:"));
        // The same code that turnieradresse puts into the address, so the typed and the scanned
        // form lead to the same place.
        EinzeiligSetzen(p, QRectF(links, y, breite, zeile), fett,
                        Vierergruppen(QString::fromStdString(seiten_.codes().turnier)), 0.5);
        y += zeile * 1.3;
    }
    absatz(text, QStringLiteral("Die Adresse liefert das Spiel dieses Tisches, wie es gerade "
                                "steht, nur zum Lesen; die Begründungen des Spielprotokolls "
                                "bleiben hier. Mit „Neue Zugangscodes“ gilt sie nicht mehr."));
    if (seiten_.nurDieserRechner())
        EinzeiligSetzen(p, QRectF(innen.left(), innen.top() + zeile * 2, innen.width(), zeile),
                        fett, NurHierWarnung, 0.6);
    EinzeiligSetzen(p, QRectF(innen.left(), innen.top() + zeile * 12.2, zeile * 9, zeile * 0.8),
                    text, Spieltext(a_), 0.6);
}

} // namespace varlo::ui
