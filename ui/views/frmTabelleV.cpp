/*
 * Shows one yearly series for all groups side by side on the grid taken over from Auswertung.
 * Oeffnen sizes the grid and fills the first series, and the toolbar fills another one through
 * ReiheFuellen. Nachfuehren refills the series in view after a change of the game. Both compare
 * the model's groups and years with the game's and set up the grid again before filling if they
 * differ.
 */
#include "frmTabelleV.h"

#include "ansicht.h"
#include "ui/common/anwendung.h"
#include "ui/common/geometrie.h"
#include "ui/common/panel3d.h"

#include <QToolButton>

namespace varlo::ui {

namespace {

constexpr int Breite = 4110, Hoehe = 4410;
// The steps of 360 are less than the button width of 375, so neighbours overlap by 15 twips.
constexpr int AnzeigeLinks[6] = {60, 420, 780, 1140, 1500, 1860};
constexpr int Bildoben = 45; // below the grid's top edge, inside row 0

struct Anzeige {
    const char* bild;
    const char* hilfe;
};
// Entry i - 1 belongs to series i, so the order must follow the numbers of Reihenmodell.
constexpr Anzeige Anzeigen[6] = {
    {"vermoegen", "  Vermögen anzeigen"},     {"ueberschuss", "  Ernährungsüberschuss anzeigen"},
    {"notkauf", "  Notkauf (Korn) anzeigen"}, {"notkosten", "  Kosten für Notkauf (Korn) anzeigen"},
    {"lager", "  Lagervorräte anzeigen"},     {"vernichtet", "  vernichtetes Korn anzeigen"},
};

} // namespace

frmTabelleV::frmTabelleV(Anwendung& anwendung, QWidget* parent)
    : Auswertung(anwendung,
                 {"pnlTabelle0", "grdTabelle0", Breite, Hoehe, Breite, false, 2400, 2820, 3180,
                  3540, 375, QStringLiteral("  Tabelle ausblenden"),
                  QStringLiteral("  Hilfetafel für Tabelle anfordern")},
                 parent) {
    setObjectName(QStringLiteral("frmTabelleV"));
    setWindowTitle(QStringLiteral("Vermögen"));
    grd_->setModel(&modell_);

    // Runs to the model's count while both arrays hold six entries: a further series needs an
    // entry in each of them.
    for (int i = 1; i <= Reihenmodell::AnzReihen; ++i) {
        const Anzeige& a = Anzeigen[i - 1];
        auto* b = Bildknopf(pnlToolbar_, QStringLiteral("cmdAnzeige_%1").arg(i),
                            QRect(AnzeigeLinks[i - 1], 60, 375, 375),
                            QStringLiteral(":/views/%1.svg").arg(QLatin1String(a.bild)),
                            QString::fromUtf8(a.hilfe));
        connect(b, &QToolButton::clicked, this, [this, i] { cmdAnzeige_Click(i); });
    }
    KopfbilderAnlegen("picGruppe", Bilder, Gruppenbild, Bildoben);
    // The four pictures stand over the group columns, where the game has fewer
    // groups over the places their columns would take.
    connect(grd_, &Raster::kopfVerschoben, this, [this] { KopfbilderPlatzieren(Bilder); });
}

void frmTabelleV::Oeffnen() {
    a_.FortschrittStart(QStringLiteral(" Ich hole die Tabelle ..."));
    Platzieren();
    RasterEinrichten();
    a_.sitzung().AuswahlSetzen(1, a_.spiel().AktJahr); // the board books to the group chosen here
    ReiheFuellen(Reihenmodell::Vermoegen);
    a_.FortschrittEnde();
    MauszeigerNormal();
}

// The model tells which rows are separators, so their places are kept in one spot. With 10 years
// rows 1 to 16 are sized; with 3 groups the group columns are 2 to 4.
void frmTabelleV::RasterEinrichten() {
    const Spiel& s = a_.spiel();
    const int g = s.AnzGruppen, y = s.AnzJahre;
    modell_.Dimensionieren(g, y);
    grd_->ZeileHoeheSetzen(0, 360);
    for (int r = 1; r <= y + 6; ++r)
        grd_->ZeileHoeheSetzen(r, modell_.trennzeile(r) ? 1 : 225);
    grd_->SpalteBreiteSetzen(0, 690);
    grd_->SpalteBreiteSetzen(1, 1);
    for (int c = 2; c <= g + 1; ++c)
        grd_->SpalteBreiteSetzen(c, 690);
    KopfbilderPlatzieren(Bilder);
}

void frmTabelleV::ReiheFuellen(int reihe) {
    const Spiel& s = a_.spiel();
    if (s.AnzGruppen != modell_.gruppen() || s.AnzJahre != modell_.jahre()) RasterEinrichten();
    setWindowTitle(Reihenmodell::Ueberschrift(reihe));
    modell_.Fuellen(s, reihe);
}

void frmTabelleV::Nachfuehren() {
    const Spiel& s = a_.spiel();
    const int reihe = modell_.reihe();
    // Series 0 means nothing has been filled yet, so there is nothing to refresh.
    if (reihe == 0) return;
    if (s.AnzGruppen != modell_.gruppen() || s.AnzJahre != modell_.jahre())
        NeuEinrichten([&] {
            // Sizes the model before its figures are filled in.
            RasterEinrichten();
            modell_.Fuellen(s, reihe);
        });
    else
        modell_.Fuellen(s, reihe);
}

void frmTabelleV::cmdAnzeige_Click(int i) {
    if (i >= 1 && i <= Reihenmodell::AnzReihen) ReiheFuellen(i);
}

// Lists the groups as "1 Nord, 2 Ost". The count comes from the model, so the head fits the
// columns printed; the first number without a valid name ends the list.
QStringList frmTabelleV::druckkopf() const {
    const Spiel& s = a_.spiel();
    QStringList namen;
    for (int g = 1; g <= modell_.gruppen() && s.Gruppenname.gueltig(g); ++g)
        namen << QStringLiteral("%1 %2").arg(g).arg(QString::fromStdString(s.Gruppenname(g)));
    return Kopfzeilen(QStringLiteral("Gruppen : ") + namen.join(QStringLiteral(", ")),
                      modell_.jahre());
}

QString frmTabelleV::druckbildVon(int spalte) const {
    // Column 2 is group 1. Unlike the window, which places its four pictures in any case, the
    // printout has a picture just for columns the model holds.
    const int g = spalte - 1;
    return g >= 1 && g <= modell_.gruppen() ? Gruppenbild(g) : QString();
}

} // namespace varlo::ui
