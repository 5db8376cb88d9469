/*
 * Shows one group's holdings as rows of bars, each made of as many block characters as there are
 * units. The constructor builds a picture and a label per row and connects the session's signals,
 * but nothing is drawn until the first show event. From then on BalkenZeichnen writes the label
 * texts and notes the group and year it drew. Zeichnen calls it with the session's current group,
 * whereas Nachfuehren keeps the group already shown and takes only the year from the board.
 */
#include "frmBesitz.h"

#include "ansicht.h"
#include "ui/common/anwendung.h"
#include "ui/common/farbe.h"
#include "ui/common/fenster.h"
#include "ui/common/geometrie.h"
#include "ui/common/schrift.h"
#include "ui/common/spielsitzung.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>

namespace varlo::ui {

namespace {

// Layout in twips. The window is as high as its bottom row of buttons needs,
// with the margin it has at the top.
constexpr int Breite = 5175, Hoehe = 4935 + 405;
constexpr int Links = 360, Oben = 60;
constexpr int KastenLinks = 120, KastenOben = 120, KastenBreite = 4905, KastenHoehe = 4200;
// The line spans the rows exactly: 240 + 11 * 360 = 4200. Another number of rows or another
// spacing changes LinieUnten too.
constexpr int LinieX = 660, LinieOben = 240, LinieUnten = 4200;
constexpr int ZeilenAbstand = 360;
constexpr int KnopfOben = 4440;
constexpr int GruppeLinks[4] = {120, 660, 1200, 1740};
constexpr unsigned Gelb = 0x0000FFFF, Balkenrot = 0x000000C0, Grau = 0x00C0C0C0;

// Entry k - 1 belongs to kind k. The words only form the object names of the widgets, such as
// picLand and lblLand.
constexpr const char* Zeilennamen[frmBesitz::Zeilen] = {
    "Land",     "Kornfeld", "Kathedrale", "Schloss", "Haus", "Hof",
    "Hospital", "Lager",    "Kornsack",   "Muehle",  "Brot"};

// The bars can be compared by length only if the glyphs of all rows are equally wide, hence a
// monospaced font; the style hint asks for another one where this family is absent.
QFont Balkenschrift() {
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(8.25);
    return f;
}

} // namespace

frmBesitz::frmBesitz(Anwendung& anwendung, QWidget* parent) : QWidget(parent), a_(anwendung) {
    setObjectName(QStringLiteral("frmBesitz"));
    setWindowTitle(QStringLiteral("Besitz"));
    setWindowIcon(Bild(Artbild(1)));
    setFont(Programmschrift(8.25, true));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Farbe(Grau));
    setPalette(pal);

    for (int k = 1; k <= Zeilen; ++k) {
        const QString name = QString::fromLatin1(Zeilennamen[k - 1]);
        // Row 1 starts at 240 twips and row 11 at 240 + 360 * 10 = 3840, so its picture of 300
        // ends at 4140, above the end of the line.
        const int oben = LinieOben + ZeilenAbstand * (k - 1);
        auto* bild = new QLabel(this);
        bild->setObjectName(QStringLiteral("pic") + name);
        bild->setGeometry(TwipsRechteck(270, oben, 300, 300));
        bild->setPixmap(Bild(Artbild(k)).pixmap(20, 20));

        auto* balken = new QLabel(this);
        balken->setObjectName(QStringLiteral("lbl") + name);
        balken->setGeometry(TwipsRechteck(780, oben + 60, 4155, 255));
        balken->setFont(Balkenschrift());
        balken->setAutoFillBackground(true);
        QPalette bp = balken->palette();
        bp.setColor(QPalette::Window, Farbe(Grau));
        bp.setColor(QPalette::WindowText, Farbe(Balkenrot));
        balken->setPalette(bp);
        balken->setTextFormat(Qt::PlainText);
        balken->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The labels are children of the form, which deletes them; the array only points to them
        // and is indexed by kind, from 1.
        balken_[static_cast<std::size_t>(k)] = balken;
    }

    grpGruppe_ = Gruppenknoepfe(this, GruppeLinks, KnopfOben, 495, 375);
    connect(grpGruppe_, &QButtonGroup::idClicked, this, &frmBesitz::grpGruppe_Click);
    auto textknopf = [this](const char* name, const QString& text, int links) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(TwipsRechteck(links, KnopfOben, 855, 375));
        return b;
    };
    textknopf("cmdZurueck", QStringLiteral("&Zurück"), 2400);
    auto* abbrechen = textknopf("cmdAbbrechen", QStringLiteral("&Abbruch"), 3300);
    auto* hilfe = textknopf("cmdHilfe", QStringLiteral("&Hilfe"), 4200);
    hilfe->setProperty("hilfekontext", 603);
    connect(hilfe, &QPushButton::clicked, this, [this] { a_.HilfeFensterZeigen(603); });
    connect(abbrechen, &QPushButton::clicked, this, &frmBesitz::cmdAbbrechen_Click);

    FenstergroesseSetzen(this, Breite, Hoehe);
    setFixedSize(size());

    // The picture follows the game: every change, undo and opened file, and
    // every other year on the board (its figures are recomputed for it).
    connect(&a_.sitzung(), &Spielsitzung::geaendert, this, &frmBesitz::Nachfuehren);
    connect(&a_.sitzung(), &Spielsitzung::gesichert, this, &frmBesitz::Nachfuehren);
    connect(&a_.sitzung(), &Spielsitzung::auswahlGeaendert, this, &frmBesitz::Nachfuehren);
}

void frmBesitz::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The setup runs once. The flag is set before the frame is shown again below, so a nested show
    // event would return here.
    if (geoeffnet_) return;
    geoeffnet_ = true;
    // A fixed frame without a maximise box.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (sub->windowFlags() & Qt::WindowMaximizeButtonHint) {
            sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowMaximizeButtonHint);
            sub->show();
        }
        sub->adjustSize();
        // The frame is fixed only after adjustSize has fitted it to the form, whose own size the
        // constructor has fixed.
        sub->setFixedSize(sub->size());
    }
    FensterVerschieben(this, Links, Oben);
    Zeichnen();
}

void frmBesitz::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(TwipsRechteck(KastenLinks, KastenOben, KastenBreite, KastenHoehe), Farbe(Gelb));
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    const QRect rahmen =
        TwipsRechteck(KastenLinks + 15, KastenOben + 15, KastenBreite, KastenHoehe);
    // drawRect with a thin pen reaches one pixel beyond the rectangle to the right and below, so
    // both sides are taken in by one.
    p.drawRect(rahmen.adjusted(0, 0, -1, -1));
    p.drawLine(TwipsPunkt(LinieX, LinieOben), TwipsPunkt(LinieX, LinieUnten));
}

void frmBesitz::Zeichnen() {
    BalkenZeichnen(a_.spiel().AktGruppe, a_.spiel().AktJahr);
}

void frmBesitz::Nachfuehren() {
    // Signals may arrive before the window has been shown; the first show event draws the state of
    // that moment anyway.
    if (!geoeffnet_) return;
    const Spiel& s = a_.spiel();
    // The year is the board's, whichever way it got there; a new game may
    // lack the group shown: the board's then.
    const int g = gruppe_ >= 1 && gruppe_ <= s.AnzGruppen ? gruppe_ : s.AktGruppe;
    BalkenZeichnen(g, s.AktJahr);
}

void frmBesitz::BalkenZeichnen(int g, int y) {
    const Spiel& s = a_.spiel();
    gruppe_ = g;
    jahr_ = y;
    GruppenknoepfeAnpassen(grpGruppe_, s, g, false);
    for (int k = 1; k <= Zeilen; ++k) {
        // Rows for kinds the game does not have stay empty.
        const int n = k <= s.AnzArten && s.Besitz.gueltig(g, k, y) ? s.Besitz(g, k, y) : 0;
        balken(k)->setText(n > 0 ? QString(n, QChar(Balkenzeichen)) : QString());
    }
}

void frmBesitz::grpGruppe_Click(int i) {
    a_.sitzung().AuswahlSetzen(i, a_.spiel().AktJahr); // the board books to the group chosen here
    // Nachfuehren would keep the old group, so the new one has to be drawn from AktGruppe, after
    // the selection has been set.
    Zeichnen();
}

void frmBesitz::cmdAbbrechen_Click() {
    FensterSchliessen(this);
}

} // namespace varlo::ui
