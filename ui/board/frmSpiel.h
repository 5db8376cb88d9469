// The game board: one group and one year at a time, every figure of the game,
// the purchase spin buttons, the group bars and the board clock.
#pragma once

#include "model/kauf.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class QAbstractButton;
class QKeyEvent;
class QButtonGroup;
class QLabel;
class QToolButton;

namespace varlo::ui {

class Anwendung;
class Panel3D;
class SpinButton;

class frmSpiel : public QWidget {
    Q_OBJECT
  public:
    // Kind rows on the board: ten in the overview box, kind 11 below it.
    static constexpr int Zeilen = 11;
    static constexpr int Gruppen = 4;

    explicit frmSpiel(Anwendung& anwendung, QWidget* parent = nullptr);

    // Handlers, named after control and event.
    void grpGruppe_Click(int g);
    void spnJahr_SpinDown();
    void spnJahr_SpinUp();
    void spnKaufen_SpinUp(int k);
    void spnKaufen_SpinDown(int k);
    void cmdBesitz_Click(int k);
    void cmdAbbruch_Click();
    void cmdKestrum_Click();
    void cmdEreignis_Click();
    void cmdStart_Click();
    void Timer0_Timer();

    // Refreshes every panel for AktGruppe and AktJahr, ending with the bars.
    void SpielplanAnzeigen();
    // The colour rule of the five kind columns, from the numbers they show.
    void SpaltenFaerben();
    void DiagrammZeigen();
    // Tooltips of the bars: name, percentage, final wealth.
    void BalkenBeschriften();
    void ZugangsnamenSetzen();

    // Typing at a purchase spin button: digits, then Enter, buy that many
    // units of kind k one after the other (a leading "-" gives them back),
    // stopping at the first refusal. The run is one change of the game.
    void ZifferTippen(int k, int ziffer);
    void MinusTippen(int k);
    void EingabeUebernehmen(int k);
    void EingabeVerwerfen();
    // Ends a typed run; what it changed is one step of the game already.
    void TippenBeenden();
    // The tooltip of kind k's purchase spin button.
    QString Vorschau(int k);

    QSize sizeHint() const override;

    // The board's size in per cent of its design, 100 ... 200: geometry,
    // fonts, pictures and background together. 100 is the design itself.
    static constexpr int KleinsteGroesse = 100, GroessteGroesse = 200;
    void setGroesse(int prozent);
    int groesse() const { return groesse_; }

  protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // Tab runs over the purchase spin buttons, the year and the shields only.
    bool focusNextPrevChild(bool next) override;

  private:
    // A rectangle of the design at the board's size.
    QRect Skaliert(const QRect& r) const;
    // Fonts, pictures and background at the board's size (fonts and icon
    // sizes from those the controls were made with).
    void GrundwerteMerken();
    void AnsichtSkalieren();

    struct Zeile {
        SpinButton* spnKaufen = nullptr;
        Panel3D* pnlKaufen = nullptr;
        Panel3D* pnlKosten = nullptr;
        QToolButton* cmdBesitz = nullptr;
        Panel3D* pnlBesitzAlt = nullptr;
        Panel3D* pnlBesitzNeu = nullptr;
        Panel3D* pnlSteuern = nullptr;
    };
    enum class Spalte { Kaufen, Kosten, BesitzAlt, BesitzNeu, Steuern }; // left to right
    static constexpr Panel3D* Zeile::*Spaltenpanel[] = {&Zeile::pnlKaufen, &Zeile::pnlKosten,
                                                        &Zeile::pnlBesitzAlt, &Zeile::pnlBesitzNeu,
                                                        &Zeile::pnlSteuern};

    void Aufbauen();
    void ZeileAufbauen(int k, QWidget* eltern);
    void GeometrieAnwenden();
    void Laden();

    const Spiel& spiel();
    // Shows why a run of purchases was refused.
    void AblehnungZeigen(const Kaufentscheid& e);
    void EingabeZeigen();
    QList<QWidget*> tabfolge() const;
    void JahrWechseln(int schritt);
    void JahrZeigen();
    void SpalteFaerben(Spalte s);
    // Writes a number into a kind column and colours its panel by the column's rule.
    void SpaltenwertZeigen(Spalte s, int k, int wert);
    void KaufknoepfeZeigen(bool sichtbar);
    int artenAufDemPlan() const;

    Anwendung& a_;
    std::array<Zeile, Zeilen + 1> zeilen_{}; // index 0 unused
    // The number each kind column shows, per row: the colours follow from it.
    std::array<std::array<int, 5>, Zeilen + 1> spaltenwerte_{};
    std::array<Panel3D*, Gruppen + 1> pnlGruppe_{};
    std::array<QToolButton*, Gruppen + 1> grpGruppe_{};
    QToolButton* cmdStart_ = nullptr;
    QButtonGroup* gruppenknoepfe_ = nullptr;
    Panel3D *pnlAnfangsbestand_ = nullptr, *pnlGesamtkosten_ = nullptr, *pnlHaben_ = nullptr,
            *pnlSteuerGesamt_ = nullptr, *pnlFKorn_ = nullptr, *pnlNaechstesGesamt_ = nullptr;
    Panel3D *pnlLandBebaut_ = nullptr, *pnlLandFrei_ = nullptr;
    Panel3D *pnlTimer_ = nullptr, *pnlJahr_ = nullptr, *pnlAlarm_ = nullptr;
    SpinButton* spnJahr_ = nullptr;
    Panel3D *pnlKornZuviel_ = nullptr, *pnlImLager_ = nullptr, *pnlKornKaputt_ = nullptr,
            *pnlKornkauf_ = nullptr, *pnlKornkosten_ = nullptr;
    QTimer timer0_;
    // What is being typed at a purchase spin button.
    struct Tippen {
        int k = 0;          // kind typed at, 0 for none
        QString ziffern;    // digits typed so far
        bool minus = false; // a leading "-": give units back
        int erledigt = 0;   // units this run has changed so far
    } tippen_;
    QWidget* hinweis_ = nullptr;         // "choose a group" while none is chosen
    Panel3D* pnlEingabe_ = nullptr;      // the count being typed, over its kind's counter
    bool diagrammFehlerGezeigt_ = false; // "Diagramm !?" told for the failure that lasts
    // The names the accessible names were made from.
    std::optional<std::pair<Liste<std::string>, Liste<std::string>>> zugangsnamen_;
    std::optional<double> verstrichen_; // the board's stored elapsed time
    QPixmap hintergrund_;
    QPixmap hintergrundDesign_; // at 100 %, made once
    bool platziert_ = false;
    int groesse_ = 100;
};

} // namespace varlo::ui
