// The main window: the frame of every other window, with the toolbar, the menu
// bar and the status bar. Loading it starts the program; closing it ends it.
#pragma once

#include "druck.h"
#include "einstellungen.h"
#include "ereignisfilter.h"
#include "fensterfabrik.h"
#include "frmMeldung.h"
#include "menue.h"
#include "ui/common/anwendung.h"
#include "ui/common/spielsitzung.h"
#include "ui/platform/plattform.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QMdiArea;
class QToolButton;

namespace varlo::ui {

class Dateibefehle;
class frmHilfe;
class Panel3D;
class Statusleiste;
class Verlauf;
class Gruppenseiten;

inline const QString Hauptfenstertitel = QStringLiteral("VARLO für Windows  ");

// Names the program for the desktop (application name, icon, desktop entry).
// It sets no display name: the platform would append it to every window title.
void ProgrammBenennen();

class frmMDI : public QMainWindow, public Anwendung {
    Q_OBJECT
  public:
    explicit frmMDI(Plattform& plattform, QWidget* parent = nullptr);
    ~frmMDI() override;

    Spielsitzung& sitzung() override { return sitzung_; }
    Plattform& plattform() override { return plattform_; }
    Druckdienst& druckdienst() override { return *druck_; }
    void MeldungZeigen(int bild, const QString& text, int zahl, const QString& knopf) override;
    void MeldungSchliessen() override;
    void HilfeFensterZeigen(int hilfeindex) override;
    void HilfeZeigen(const QString& text) override;
    void FortschrittStart(const QString& text) override;
    void FortschrittSchritt(int n) override;
    void FortschrittEnde() override;
    void FensterZeigen(Fenster f) override;
    // F9: the audience window to the front, or, when it is there, the board
    // with the keyboard.
    void PublikumUmschalten();
    // The menu's tick and the open audience window follow the choice kept
    // for the screens as they are now.
    void PublikumVorneAnwenden();

    QMdiArea* mdi() { return mdi_; }
    // The window if it is open, else null.
    QWidget* OffenesFenster(Fenster f) { return fabrik_->OffenesFenster(f); }
    // Creates a window without showing it; the existing one when it is loaded.
    QWidget* FensterLaden(Fenster f) { return fabrik_->FensterLaden(f); }
    // Shows the recent files (Dateiliste) and the backup option (SicherungAn)
    // of the program's values in the menu.
    void MenueAktualisieren();
    void TitelSetzen(const QString& titel);
    // " GAVRIN ->  " and the name of the game's file, or the program's
    // caption when the game has none.
    void TitelNachziehen();

    // The help lookup for a help index.
    void HilfeAufrufen(const QString& index);
    // The help window with its search field ready ("Hilfe-Index").
    void HilfeIndexZeigen();
    QWidget* hilfeBezug() const;
    // The help window, made on first use.
    frmHilfe& hilfe() { return fabrik_->hilfe(); }
    // The message dialog on screen, or null.
    frmMeldung* meldung() const { return meldung_; }
    Statusleiste* statusleiste() const { return pnlHilfe_; }
    // The undo history of the game.
    Verlauf& verlauf() { return sitzung_.verlauf(); }
    // The group pages on the room's network; off until switched on.
    Gruppenseiten& gruppenseiten();
    // After the recovery of a game that a crash interrupted: the group pages
    // come back on where they listened, when they were on, with the same
    // codes, so the printed cards keep working.
    void SeitenWiederEinschalten();

    void StatusAnzeigen();
    void SpeicherAnzeigen();
    void Timer1_Timer();

    // Toolbar and menu handlers.
    void cmdDatei_Click(int i);
    void mFensterSort_Click(int i);
    void mOpti_Click(int i);
    void mSchmaleSpalten_Click();
    void Werkzeug_Click(QAction* eintrag, Werkzeug w);
    void mVorgaben_Click(int i);
    void mStartuhr_Click();
    void mProtokollPruefen_Click();
    void mBegruendung_Click();
    void mNullwert_Click();
    void mSchalterZurueck_Click();

    // The options as the menus show them now, and setting all of them at once.
    Optionen optionenJetzt() const;
    void OptionenSetzen(const Optionen& o);
    // The board's size in per cent (Anzeige → Größe), kept with the options.
    void BrettgroesseSetzen(int prozent);
    int brettgroesse() const { return brettgroesse_; }

    // The printer set up for every print and the dialogs of the print entries.
    Druck& druck() { return *druck_; }

    // The settings file: read now and by "&Laden", written at a normal end and
    // by "&Speichern". Without one (the default) nothing is read or written.
    void EinstellungenBenutzen(const QString& pfad) { einstellungen_.Benutzen(pfad); }
    // The window opens maximised unless the settings say otherwise.
    bool startMaximiert() const { return einstellungen_.startMaximiert(); }
    // Work for right after the main window's first paint (queued at once when
    // that has been), in the order given.
    void NachErstemBild(std::function<void()> arbeit) { filter_.NachErstemBild(std::move(arbeit)); }

    // The game-file commands and their file dialog, made on first use.
    Dateibefehle& befehle();

  public slots:
    // The file commands of the toolbar buttons cmdDatei_1 ... cmdDatei_3.
    void DateiOeffnen();
    void SpeichernUnter();
    void DateiSpeichern();

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    // True when the program may end now.
    bool BeendenErlaubt();
    // The window of the program the leader works in (the main window when
    // none of them is active): a message belongs to it.
    QWidget* ArbeitsfensterFuerMeldung();
    // The windows asked for while a message was on screen, shown once it is gone.
    void WartendeFensterZeigen();
    void Laden();
    void ToolbarAufbauen();
    void MenueAufbauen();
    QAction* eintrag(Befehl b, int nummer = 0) const;
    // What choosing menu entry `a` of command `b` does; none for the entries
    // another part connects (the undo history, the audience window's story).
    std::function<void()> Handler(Befehl b, int nummer, QAction* a);
    void FensterlisteZeigen();

    Plattform& plattform_;
    Spielsitzung sitzung_;

    QMdiArea* mdi_ = nullptr;
    Panel3D* Toolbar_ = nullptr;
    QWidget* Picture1_ = nullptr;
    Statusleiste* pnlHilfe_ = nullptr;
    QMenu* mDatei_ = nullptr;
    QMenu* mFenster_ = nullptr;
    QList<QAction*> fensterliste_;
    // The menu's entries that have a command, by command and number.
    std::map<std::pair<Befehl, int>, QAction*> eintraege_;
    std::unique_ptr<Fensterfabrik> fabrik_;
    std::unique_ptr<Druck> druck_;
    Einstellungsverwaltung einstellungen_{*this};
    bool seitenVerbunden_ = false;
    // The leader's choice of "immer im Vordergrund", by screen set-up
    // (frmPublikum::Bildschirmaufbau); off where none was made.
    std::map<QString, bool> publikumVorne_;
    Ereignisfilter filter_{*this};
    QPointer<frmMeldung> meldung_;
    std::vector<Fenster> wartendeFenster_;
    int brettgroesse_ = 100;
    std::unique_ptr<Dateibefehle> dateibefehle_;
    QTimer Timer1_;
};

} // namespace varlo::ui
