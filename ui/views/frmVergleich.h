// Games compared: the leader adds game files one by one (the program's file
// dialog chooses one file at a time), and the window ranks all their groups
// by final wealth. Printable and exportable as CSV; the files are only read.
#pragma once

#include "persistence/spielvergleich.h"
#include "ranglistenmodell.h"

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;
class QTableView;

namespace varlo::ui {

class Anwendung;

class Vergleichsmodell : public Ranglistenmodell {
    Q_OBJECT
  public:
    enum Spalte { Platz, Datei, Gruppe, Endvermoegen, Anteil, AnzSpalten };

    explicit Vergleichsmodell(QObject* parent = nullptr);

    void Fuellen(const std::vector<Vergleichsplatz>& liste);
    static QString Kopf(int spalte);
};

class frmVergleich : public QWidget {
    Q_OBJECT
  public:
    explicit frmVergleich(Anwendung& anwendung, QWidget* parent = nullptr);

    // A game file chosen in the program's file dialog; empty when none was.
    std::function<std::string()> DateiWaehlen;
    // The file the ranking is exported to; empty when cancelled.
    std::function<std::string()> ZielWaehlen;
    // Adds a file to the list (once) and ranks all files anew.
    void DateiHinzufuegen(const std::string& pfad);
    const std::vector<std::string>& dateien() const { return dateien_; }
    const Spielvergleich& vergleich() const { return vergleich_; }
    const Vergleichsmodell& modell() const { return modell_; }
    // The unreadable files with their errors, one line each; empty when none.
    QString fehlertext() const;

    void cmdHinzufuegen_Click();
    void cmdEntfernen_Click();
    void cmdDrucken_Click();
    void cmdExportieren_Click();
    void cmdEnde_Click();
    // Prints the ranking; false when the printer could not be used.
    bool Drucken(QPrinter& drucker);
    // Writes the ranking as CSV to `pfad` (atomic); 0 or the file error code.
    int Exportieren(const std::string& pfad);

  private:
    void Vergleichen();

    Anwendung& a_;
    std::vector<std::string> dateien_;
    Spielvergleich vergleich_;
    Vergleichsmodell modell_;
    QListWidget* lstDateien_ = nullptr;
    QLabel* lblFehler_ = nullptr;
    QTableView* grdRangliste_ = nullptr;
    QPushButton *cmdEntfernen_ = nullptr, *cmdDrucken_ = nullptr, *cmdExportieren_ = nullptr;
};

} // namespace varlo::ui
