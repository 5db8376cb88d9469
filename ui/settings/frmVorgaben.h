// The parameters dialog: start capital, the lists per kind, warehouse capacity
// and the debts option, one page each, written into the game on OK.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

#include "frmStaerke.h"
#include "model/spiel.h"

#include <string>
#include <utility>

namespace varlo::ui {

class Anwendung;
class Panel3D;
class Registerleiste;
class SvgBild;

class frmVorgaben : public QWidget {
    Q_OBJECT
  public:
    static constexpr int Seiten = 12;
    static constexpr int Arten = 11;  // kinds with a field on the kind pages
    static constexpr int Gruppen = 4; // capital fields

    // Created hidden; the main window shows it.
    explicit frmVorgaben(Anwendung& anwendung, QWidget* parent = nullptr);

    // Shows page `seite` (0 ... 11), its tab chosen.
    void SeiteZeigen(int seite);
    // Shown after a new game: the first page, with the line that OK starts
    // the game with these values (until the dialog is hidden).
    // `vorher`: the game the new game replaced, brought back when it is
    // discarded and the undo history no longer holds the new game's step.
    void FuerNeuesSpielZeigen(std::optional<SpielVorDemNeuen> vorher = {});

    // The parameters of a saved game, chosen in the program's file dialog;
    // nothing when none was chosen or read (the chooser tells why).
    std::function<std::optional<Spiel>()> SpielWaehlen;

    // Handlers, named after control and event.
    void tabWertung_Click(int seite);
    void optSchulden_Click(int i);
    void cmdOK_Click();
    void cmdAbbruch_Click();
    void cmdHilfe_Click();
    // Fill the fields only (OK applies them): the game's standard values, or
    // those of a saved game.
    void cmdStandardwerte_Click();
    void cmdAusSpiel_Click();

    // The field of kind k (1 ... 11) on a kind page, of group g (1 ... 4) on
    // page 0, the capacity field on page 8; null where the page has none.
    QLineEdit* feld(int seite, int index) const;

  protected:
    void showEvent(QShowEvent*) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void hideEvent(QHideEvent*) override;
    // Closing the parameters of a new game asks whether to discard it.
    void closeEvent(QCloseEvent* e) override;

  private:
    struct Feldwert {
        int seite, index;
        int16_t wert;
    };

    void Aufbauen();
    void Laden();
    void Fuellen();
    // The fields' texts from the parameters of `quelle`, for the groups and
    // kinds of the game in play that `quelle` has.
    void FelderFuellen(const Spiel& quelle);
    // The tooltips: group and kind names of the game in play.
    void NamenZeigen();
    // Every value of the fields, or the first field whose number does not fit
    // (then the user is told and the field has the focus).
    std::optional<std::vector<Feldwert>> Einlesen();
    static void Speichern(Spiel& s, const std::vector<Feldwert>& werte);
    // A game whose prices or maximum holdings are all 0 only after a question;
    // false: the user said no (the first such field has the focus).
    bool LeeresSpielBestaetigt(const std::vector<Feldwert>& werte);
    // Once the game was replaced (opened, restored, undone): the next showing
    // (or this one, when the dialog is on screen) fills the fields from the
    // game, so that OK cannot write stale texts over its parameters.
    void NachDateiOeffnen();
    QString feldbeschreibung(int seite, int index) const;

    Anwendung& a_;
    Panel3D* pnlWertung_ = nullptr;
    Registerleiste* tabWertung_ = nullptr;
    std::array<QGroupBox*, Seiten> fraWertung_{};
    // Fields per page, indexed by kind or group; index 0 unused.
    std::array<std::array<QLineEdit*, Arten + 1>, Seiten> felder_{};
    std::array<SvgBild*, Arten + 1> picArt_{};
    std::array<SvgBild*, Gruppen + 1> picGruppe_{};
    std::array<QRadioButton*, 2> optSchulden_{};
    QPushButton *cmdOK_ = nullptr, *cmdAbbruch_ = nullptr, *cmdHilfe_ = nullptr;
    QPushButton *cmdStandardwerte_ = nullptr, *cmdAusSpiel_ = nullptr;
    QLabel* lblNeuesSpiel_ = nullptr;
    bool neuFuellen_ = false;
    // The field whose value OK refused, until it is edited or OK is clicked again.
    QLineEdit* abgewiesen_ = nullptr;
    // Shown for a new game and neither confirmed nor hidden since; the undo
    // history's place right after the new game.
    bool neuesSpiel_ = false;
    int neuesSpielSchritt_ = 0;
    std::optional<SpielVorDemNeuen> vorher_;
    bool abbruch_ = false; // closing through Abbruch or Escape
    // The names the tooltips show.
    std::optional<std::pair<Liste<std::string>, Liste<std::string>>> gezeigteNamen_;
};

} // namespace varlo::ui
