/*
 * Shows one score table of one group on the grid taken over from Auswertung. Oeffnen sizes the
 * grid, selects group 1 and fills the first table; the toolbar then fills another table through
 * TabelleFuellen, which takes the group from the game's AktGruppe. A click on a group changes just
 * the session's selection, and Nachfuehren refills the table and group the model holds after a
 * change of the game. Both fill paths compare the model's size with the game's first and set the
 * grid up again if they differ.
 */
#include "frmTabelle.h"

#include "ansicht.h"
#include "ui/common/anwendung.h"
#include "ui/common/geometrie.h"
#include "ui/common/hilfe.h"
#include "ui/common/panel3d.h"

#include <QButtonGroup>
#include <QToolButton>

namespace varlo::ui {

namespace {

// Layout in twips.
constexpr int Breite = 8580, Hoehe = 4410, Mindestbreite = 8340;
constexpr int AnzeigeLinks[8] = {60, 480, 900, 1320, 1740, 2220, 2640, 3300};
constexpr int GruppeLinks[4] = {3900, 4440, 4980, 5520};
constexpr int Bildoben = 60; // below the grid's top edge

struct Anzeige {
    const char* bild;
    const char* hilfe;
};
// Entry i - 1 belongs to button i, whose number goes on to TabelleFuellen, so the order here must
// follow the table numbers. The eighth opens the other window instead.
constexpr Anzeige Anzeigen[8] = {
    {"erwerb", " Erwerb anzeigen"},      {"besitz", " Besitz anzeigen"},
    {"kosten", " Ausgaben anzeigen"},    {"steuer", " Steuereinnahmen anzeigen"},
    {"land", " Bebautes Land anzeigen"}, {"produktion", " Kornproduktion anzeigen"},
    {"bedarf", " Kornbedarf anzeigen"},  {"vermoegen", " Vermögen anzeigen"},
};

} // namespace

frmTabelle::frmTabelle(Anwendung& anwendung, QWidget* parent)
    : Auswertung(anwendung,
                 {"pnlTabelle", "grdTabelle", Breite, Hoehe, Mindestbreite, true, 6120, 6720, 7260,
                  7800, 495, QStringLiteral("  Auswertung ausblenden"),
                  QStringLiteral("  Hilfetafel für Wertungstabelle anfordern")},
                 parent) {
    setObjectName(QStringLiteral("frmTabelle"));
    setWindowTitle(QStringLiteral("Übersicht"));
    grd_->setModel(&modell_);

    for (int i = 1; i <= 8; ++i) {
        const Anzeige& a = Anzeigen[i - 1];
        auto* b = Bildknopf(pnlToolbar_, QStringLiteral("cmdAnzeige_%1").arg(i),
                            QRect(AnzeigeLinks[i - 1], 60, i == 8 ? 495 : 375, 375),
                            QStringLiteral(":/views/%1.svg").arg(QLatin1String(a.bild)),
                            QString::fromUtf8(a.hilfe));
        connect(b, &QToolButton::clicked, this, [this, i] { cmdAnzeige_Click(i); });
    }
    grpGruppe_ = Gruppenknoepfe(pnlToolbar_, GruppeLinks, 60, 495, 375);
    connect(grpGruppe_, &QButtonGroup::idClicked, this, &frmTabelle::grpGruppe_Click);

    KopfbilderAnlegen("picTabelle", Bilder, Artbild, Bildoben);
    connect(grd_, &Raster::kopfVerschoben, this, [this] { KopfbilderPlatzieren(modell_.arten()); });
    // The zero-values option: the table shown follows at once.
    connect(&a_.sitzung(), &Spielsitzung::werteGeaendert, this, [this](Programmwert w) {
        if (w == Programmwert::Optionen) modell_.setNullwerte(a_.werte().Nullwerte == 1);
    });
}

void frmTabelle::Oeffnen() {
    a_.FortschrittStart(QStringLiteral(" Ich hole die Tabelle ..."));
    grd_->setBreiteSpalten(a_.werte().SchmaleSpalten != 1);
    Platzieren();
    RasterEinrichten();
    a_.sitzung().AuswahlSetzen(1, a_.spiel().AktJahr); // the board books to the group chosen here
    GruppenknoepfeAnpassen(grpGruppe_, a_.spiel(), 1, true);
    TabelleFuellen(Wertungsmodell::Erwerb);
    a_.FortschrittEnde();
    MauszeigerNormal();
}

// Rows 1 and y + 3 and column 1 are separators one twip thick. With 10 years, rows 2 to 12 are 225
// high, row 13 separates and row 14 is the last; with 5 kinds, columns 2 to 7 are 600 wide.
void frmTabelle::RasterEinrichten() {
    const Spiel& s = a_.spiel();
    const int k = s.AnzArten, y = s.AnzJahre;
    modell_.Dimensionieren(k, y);
    grd_->ZeileHoeheSetzen(0, 360);
    grd_->ZeileHoeheSetzen(1, 1);
    for (int r = 2; r <= y + 2; ++r)
        grd_->ZeileHoeheSetzen(r, 225);
    grd_->ZeileHoeheSetzen(y + 3, 1);
    grd_->ZeileHoeheSetzen(y + 4, 225);
    grd_->SpalteBreiteSetzen(0, 600);
    grd_->SpalteBreiteSetzen(1, 1);
    for (int c = 2; c <= k + 2; ++c)
        grd_->SpalteBreiteSetzen(c, 600);
    KopfbilderPlatzieren(k);
}

void frmTabelle::TabelleFuellen(int t) {
    const Spiel& s = a_.spiel();
    // A game loaded since the opening may have other dimensions.
    if (s.AnzArten != modell_.arten() || s.AnzJahre != modell_.jahre()) RasterEinrichten();
    setWindowTitle(Wertungsmodell::Ueberschrift(t));
    modell_.setNullwerte(a_.werte().Nullwerte == 1);
    modell_.Fuellen(s, t, s.AktGruppe, [this] { a_.FortschrittSchritt(1); });
}

// Refills for the group the table shows, not for AktGruppe, so a selection made elsewhere does not
// change the figures in view.
void frmTabelle::Nachfuehren() {
    const Spiel& s = a_.spiel();
    const int t = modell_.tabelle();
    if (t == 0) return;
    // A new game may lack the group shown: its first group then.
    int g = modell_.gruppe();
    if (g < 1 || g > s.AnzGruppen) g = 1;
    // The button pressed may differ from the group shown, since a click does not refill the table.
    // It stays pressed as long as the game has that group; checkedId is -1 when none is.
    int gedrueckt = grpGruppe_->checkedId();
    if (gedrueckt < 1 || gedrueckt > s.AnzGruppen) gedrueckt = g;
    GruppenknoepfeAnpassen(grpGruppe_, s, gedrueckt, true);
    if (s.AnzArten != modell_.arten() || s.AnzJahre != modell_.jahre())
        NeuEinrichten([&] {
            // The size comes before the figures, as in TabelleFuellen.
            RasterEinrichten();
            modell_.Fuellen(s, t, g);
        });
    else
        modell_.Fuellen(s, t, g);
}

void frmTabelle::cmdAnzeige_Click(int i) {
    if (i == 8)
        a_.FensterZeigen(Fenster::TabelleV);
    else if (i >= 1 && i <= Wertungsmodell::AnzTabellen)
        TabelleFuellen(i);
}

// The table keeps its former group until the next table button is pressed.
void frmTabelle::grpGruppe_Click(int i) {
    a_.sitzung().AuswahlSetzen(i, a_.spiel().AktJahr);
}

// Names the group of the figures in the model, which need not be the button pressed.
QStringList frmTabelle::druckkopf() const {
    const Spiel& s = a_.spiel();
    const int g = modell_.gruppe();
    const QString name =
        s.Gruppenname.gueltig(g) ? QString::fromStdString(s.Gruppenname(g)) : QString();
    return Kopfzeilen(QStringLiteral("Gruppe %1 : %2").arg(g).arg(name), modell_.jahre());
}

QString frmTabelle::druckbildVon(int spalte) const {
    // Columns 0 and 1 are the years and the separator, so column 2 is kind 1. With 5 kinds the sum
    // column 7 gives 6 and has no picture.
    const int art = spalte - 1;
    return art >= 1 && art <= Bilder && art <= modell_.arten() ? Artbild(art) : QString();
}

} // namespace varlo::ui
