// The yearly series: one of six group x year series of every group side by
// side, a row per year and a column per group, with the value row.
#pragma once

#include "auswertung.h"
#include "tabellenmodelle.h"

namespace varlo::ui {

class frmTabelleV : public Auswertung {
    Q_OBJECT
  public:
    static constexpr int Bilder = 4;

    explicit frmTabelleV(Anwendung& anwendung, QWidget* parent = nullptr);

    // i = 1..6 fills series i.
    void cmdAnzeige_Click(int i);
    void ReiheFuellen(int reihe);

    const Reihenmodell& reihen() const { return modell_; }

  protected:
    void Oeffnen() override;
    void Nachfuehren() override;
    QStringList druckkopf() const override;
    QString druckbildVon(int spalte) const override;
    const Rastermodell& modell() const override { return modell_; }

  private:
    void RasterEinrichten();

    Reihenmodell modell_;
};

} // namespace varlo::ui
