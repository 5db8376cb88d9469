// The host's tournament: the tables of the room, each by its address (or a
// game file, or the host's own game) and a name, each fetched every 2 s off
// the window's thread on its own (a slow table holds back no other), and
// every group of every table ranked by the host's own recompute. A table that does not answer keeps
// its last figures; no table waits for the host. Printable and exportable as CSV.
#pragma once

#include "pages/saalbild.h"
#include "persistence/turnier.h"
#include "turniertisch.h"

#include <QAbstractTableModel>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QPrinter;
class QPushButton;
class QTableView;
class QTableWidget;

namespace varlo::ui {

class Anwendung;

class Turniermodell : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Spalte { Platz, Tisch, Gruppe, Endvermoegen, Anteil, AnzSpalten };

    using QAbstractTableModel::QAbstractTableModel;

    void Fuellen(const std::vector<Turnierplatz>& liste, const std::vector<QString>& tischnamen);
    QString Text(int zeile, int spalte) const;
    static QString Kopf(int spalte);

    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

  private:
    std::vector<Turnierplatz> liste_;
    std::vector<QString> namen_;
};

class frmTurnier : public QWidget {
    Q_OBJECT
  public:
    explicit frmTurnier(Anwendung& anwendung, QWidget* parent = nullptr);
    ~frmTurnier() override;

    // A game file chosen in the program's file dialog; empty when none was.
    std::function<std::string()> DateiWaehlen;
    // The file the ranking is exported to (CSV, workbook); empty when cancelled.
    std::function<std::string()> ZielWaehlen, MappeWaehlen;
    // The limits of each fetch.
    Abrufgrenzen grenzen{MaxDateigroesse, 1500, 3000};

    // The tables as the settings keep them; setting them fetches at once.
    const std::vector<Turniertisch>& tische() const { return tische_; }
    void setTische(const std::vector<Turniertisch>& tische);
    // Adds a table (once per address or file); false, with a message, when
    // the address is no http address or the list is full.
    bool TischHinzufuegen(const Turniertisch& t);

    // Fetches every table whose last fetch has ended; the window does so
    // every `ms` milliseconds (2000 unless set).
    void Abrufen();
    void setTakt(int ms) { takt_.setInterval(ms); }
    // How often the table has answered or failed so far.
    int antworten(int tisch) const;
    // A table's line of state: "Stand hh:mm:ss", "nicht erreichbar seit
    // hh:mm:ss" or the reader's message.
    QString stand(int tisch) const;
    const std::vector<Turnierplatz>& rangliste() const { return rangliste_; }
    const Turniermodell& modell() const { return modell_; }
    // The ranking as the room sees it ("Turnierstand"): each row named
    // "group (table)".
    std::vector<seiten::Turnierzeile> saalzeilen() const;

    void cmdHinzufuegen_Click();
    void cmdDatei_Click();
    void cmdEigenes_Click();
    void cmdEntfernen_Click();
    void cmdDrucken_Click();
    void cmdExportieren_Click();
    void cmdMappe_Click();
    void cmdEnde_Click();
    // Prints the ranking; false when the printer could not be used.
    bool Drucken(QPrinter& drucker);
    // Writes the ranking as CSV, or as a workbook, to `pfad` (atomic); 0 or
    // the file error code.
    int Exportieren(const std::string& pfad);
    int MappeExportieren(const std::string& pfad);

  signals:
    // The list of tables changed (for the settings).
    void tischeGeaendert();
    // The ranking was computed anew (a table answered, the list changed).
    void ranglisteGeaendert();

  private:
    struct Zustand {
        std::uint64_t id = 0;   // the table's, while it is in the list
        bool unterwegs = false; // a fetch is running
        int antworten = 0;
        std::optional<Tischwertung> letzte; // the last figures read
        double stand = -1;                  // time of day of them
        double wegSeit = -1;                // unreachable since; -1 when it answers
        QString fehler;                     // of the last fetch
    };
    friend class Turnierbote;
    void Beantwortet(std::uint64_t id, Tischwertung w);
    Zustand NeuerZustand() {
        Zustand z;
        z.id = ++ids_;
        return z;
    }
    void ListeGeaendert();
    void Anzeigen();
    std::vector<QString> tischnamen() const;

    Anwendung& a_;
    std::vector<Turniertisch> tische_;
    std::vector<Zustand> zustand_;
    std::vector<Turnierplatz> rangliste_;
    Turniermodell modell_;
    QTimer takt_;
    std::uint64_t ids_ = 0;
    QTableWidget* grdTische_ = nullptr;
    QLineEdit *txtName_ = nullptr, *txtQuelle_ = nullptr;
    QTableView* grdRangliste_ = nullptr;
    QPushButton *cmdEntfernen_ = nullptr, *cmdDrucken_ = nullptr, *cmdExportieren_ = nullptr,
                *cmdMappe_ = nullptr;
};

} // namespace varlo::ui
