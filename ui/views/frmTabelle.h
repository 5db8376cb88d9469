// The score tables: one of seven group x kind x year tables of one group as a
// grid, a row per year and a column per kind, with the sums.
#pragma once

#include "auswertung.h"
#include "tabellenmodelle.h"

class QButtonGroup;

namespace varlo::ui {

class frmTabelle : public Auswertung {
    Q_OBJECT
  public:
    static constexpr int Bilder = 11;

    explicit frmTabelle(Anwendung& anwendung, QWidget* parent = nullptr);

    // i = 1..7 fills table i; 8 shows the yearly series.
    void cmdAnzeige_Click(int i);
    void grpGruppe_Click(int i);
    // Fills table t for AktGruppe.
    void TabelleFuellen(int t);

    const Wertungsmodell& wertung() const { return modell_; }

  protected:
    void Oeffnen() override;
    void Nachfuehren() override;
    QStringList druckkopf() const override;
    QString druckbildVon(int spalte) const override;
    const Rastermodell& modell() const override { return modell_; }

  private:
    // Grid size for the game's kinds and years, sizes of rows and columns.
    void RasterEinrichten();

    Wertungsmodell modell_;
    QButtonGroup* grpGruppe_ = nullptr;
};

} // namespace varlo::ui
