// The program's own file dialog: choosing a game file, file and folder
// operations, and the recursive file search. Created once, then hidden and shown.
#pragma once

#include "dateiauswahl.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace varlo::ui {

class Anwendung;
class Dateiliste;
class Ordnerliste;

class frmDatei : public QDialog, public Dateiauswahl {
    Q_OBJECT
  public:
    explicit frmDatei(Anwendung& anwendung, QWidget* parent = nullptr);
    ~frmDatei() override;

    // What the commands set before showing the dialog; the file list follows
    // the type `typtext` names.
    void Einrichten(const QString& titel, bool laden, bool speichern, bool sicherung,
                    const QStringList& dateitypen, const QString& typtext);
    // Shows the dialog through the platform and waits until it has hidden
    // itself; the choice of this showing.
    Dateiwahl ModalZeigen();
    // Set up for the wish, "Dateiname" filled with its proposal and selected,
    // shown and waited for.
    Dateiwahl Waehlen(const Dateiwunsch& wunsch) override;
    // The choice of the showing under way or last ended.
    const Dateiwahl& wahl() const { return wahl_; }
    // The folder list lists hidden folders too ("Versteckte Ordner zeigen").
    bool versteckteOrdner() const;
    void setVersteckteOrdner(bool an);

    // Handlers, named after control and event.
    void filList_Click(int index);
    void filList_DblClick(int index);
    void cmdLaden_Click();
    void cmdSpeichern_Click();
    void cmdAbbrechen_Click();
    // Enter in "Dateiname" or on a file of the list: the dialog's main action.
    void txtDateiname_Eingabe();
    void chkBackUp_Click();
    void chkVersteckt_Click();
    void cmbAppend_Click(int index);
    void dirList_Click(int index);
    void dirList_Eingabe();
    void dirList_MouseUp();
    void dirList_LostFocus();
    void drvList_Change(int index);
    void cmdDatei_Click(int i);
    void cmdOrdner_Click(int i);
    void cmdHilfe_Click();
    // The search panel.
    void txtSearchSpec_Change();
    void cmdSuche_Click();
    void cmdAbbruch_Click();

    // State a caller or test may look at.
    QString dateiOrdner() const { return dateiOrdner_; }
    QString gewaehlteDatei() const { return gewaehlteDatei_; }
    QString arbeitsordner() const { return arbeitsordner_; }
    bool sucheLaeuft() const { return sucheLaeuft_; }
    bool suchmodus() const { return suchmodus_; }
    // The folder the folder list shows.
    QString ordner() const;
    // The folder the dialog starts in and reset returns to.
    void setArbeitsordner(const QString& ordner);
    // Folder list and file list follow; lblDir names the folder.
    void OrdnerZeigen(const QString& ordner);

    // How the search lets pending input be processed. By default it hands over
    // to the event loop every few milliseconds; when set, this runs instead on
    // every folder the search enters.
    std::function<void()> EingabenVerarbeiten;

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void Aufbauen();
    void Anordnen();
    void Dateikopieren();
    void Dateiloeschen();
    void Dateieditieren();
    void OrdnerAnlegen();
    void OrdnerLoeschen();
    void SuchmodusSetzen(bool an);
    void SucheZuruecksetzen();
    void Suchen();
    void ErgebnisseUebernehmen();
    void LaufwerkeFuellen();
    void LaufwerkZeigen(const QString& ordner);
    // Asks for a plain name of 1 to 8 characters; empty when the user gave up.
    QString NameErfragen(const QString& titel, const QString& aufforderung);
    // The file the name field names in the file list's folder, as bytes: the
    // clicked file while the field still shows its name, else the typed name.
    std::string feldDatei() const;
    // What the name field asks for before a choice: a typed folder is gone to,
    // a typed pattern filters the list. True when it was one of them.
    bool FeldAlsOrdnerOderMuster();
    // The choice of this showing is `pfad`; the dialog hides itself.
    void Nehmen(std::string pfad);

    // Where the search panel's two buttons stand: ready to search, a search
    // running (cancel stops it), a result shown (search resets it).
    enum class Suchstand { Bereit, Laeuft, Ergebnis };

    Anwendung& a_;
    QString dateiOrdner_, gewaehlteDatei_, arbeitsordner_;
    // The clicked file as the system names it (bytes, not always UTF-8), and
    // the text its name shows in the name field.
    std::string gewaehlt_, gewaehlterName_;
    QString gewaehlterText_;
    Dateiwahl wahl_;
    bool namensfeldVorn_ = false; // the next showing starts in "Dateiname"
    bool suchmodus_ = false;
    bool sucheLaeuft_ = false;
    Suchstand suchstand_ = Suchstand::Bereit; // Laeuft while a search is on the stack
    QStringList offeneErgebnisse_;
    qint64 letzteVerarbeitung_ = 0;

    QWidget *picDatei_ = nullptr, *picList_ = nullptr, *picButtons_ = nullptr,
            *picSuchen_ = nullptr;
    QGroupBox *fraDateiliste_ = nullptr, *fraDateimuster_ = nullptr, *fraVerzeichnis_ = nullptr,
              *fraLaufwerk_ = nullptr, *fraGefunden_ = nullptr, *fraSuchmuster_ = nullptr;
    QLineEdit* txtDateiname_ = nullptr;
    Dateiliste* filList_ = nullptr;
    QComboBox* cmbAppend_ = nullptr;
    QLabel* lblDir_ = nullptr;
    Ordnerliste* dirList_ = nullptr;
    QComboBox* drvList_ = nullptr;
    QToolButton *cmdLaden_ = nullptr, *cmdSpeichern_ = nullptr;
    QCheckBox* chkBackUp_ = nullptr;
    QCheckBox* chkVersteckt_ = nullptr;
    QLabel* lblBackUp_ = nullptr;
    std::array<QToolButton*, 2> cmdOrdner_{};
    std::array<QToolButton*, 4> cmdDatei_{};
    QToolButton *cmdAbbrechen_ = nullptr, *cmdHilfe_ = nullptr;
    QListWidget* lstFoundFiles_ = nullptr;
    QLabel* lblCount_ = nullptr;
    QLineEdit* txtSearchSpec_ = nullptr;
    QPushButton *cmdSuche_ = nullptr, *cmdAbbruch_ = nullptr;
};

} // namespace varlo::ui
