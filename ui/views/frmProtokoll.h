// The game's record in a window: the entries newest first, filtered by group,
// year and a search text; a double click shows that group and year on the
// board, a reason is written to an entry, the entries shown are copied,
// printed and exported as CSV. It follows the game as it changes.
#pragma once

#include "model/spielprotokoll.h"

#include <QAbstractTableModel>
#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QTableView;

namespace varlo::ui {

class Anwendung;

// The entries a filter lets through, newest first.
class Protokollmodell : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Spalte { Zeit, Spieluhr, Gruppe, Jahr, Text, Begruendung, Spalten };

    explicit Protokollmodell(Anwendung& anwendung, QObject* parent = nullptr);

    // Group and year 0: all; `suche` is looked for in every column, letter case aside.
    void Filtern(int gruppe, int jahr, const QString& suche);
    // Only corrections (purchases in a year before the latest year with purchases).
    void setNurKorrekturen(bool nur);
    bool nurKorrekturen() const { return nurKorrekturen_; }
    // After a change of the game: the entries appended since are filtered
    // and put on top, those the record dropped go; anything else filters anew.
    void Nachziehen();
    // The record's index of row `zeile`.
    std::size_t eintragsindex(int zeile) const {
        return zeilen_.at(static_cast<std::size_t>(zeile));
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    // The text of one cell as shown.
    QString zelle(std::size_t eintrag, int spalte) const;

  private:
    Anwendung& a_;
    std::vector<std::size_t> zeilen_;
    int gruppe_ = 0, jahr_ = 0;
    QString suche_;
    bool nurKorrekturen_ = false;
    // The record as filtered last: where it began and ended, its version,
    // the group names the search saw.
    std::uint64_t weg_ = 0;
    std::size_t anzahl_ = 0;
    std::uint64_t fassung_ = 0;
    Liste<std::string> namen_;
    bool passt(std::size_t i) const;
};

class frmProtokoll : public QWidget {
    Q_OBJECT
  public:
    QSize sizeHint() const override;
    explicit frmProtokoll(Anwendung& anwendung, QWidget* parent = nullptr);

    Protokollmodell& modell() { return modell_; }
    QTableView* liste() const { return lstProtokoll_; }

    void lstProtokoll_DblClick(const QModelIndex& index);
    void cmdBegruendung_Click();
    void cmdDrucken_Click();
    void cmdExport_Click();
    // The selected entries, one line each, columns by tabs, to the clipboard.
    void Kopieren();
    // The entries shown, as the printout and the export have them.
    bool Drucken(QPrinter& drucker);

  private:
    // After every change of the game: the filters' choices and the entries.
    void Nachfuehren();
    void Filtern();

    Anwendung& a_;
    Protokollmodell modell_;
    // What the filters' choices were made from.
    int16_t gruppen_ = 0, jahre_ = 0;
    Liste<std::string> namen_;
    QComboBox* cboGruppe_ = nullptr;
    QComboBox* cboJahr_ = nullptr;
    QLineEdit* txtSuche_ = nullptr;
    QCheckBox* chkKorrekturen_ = nullptr;
    // The columns sized to what they show: names whole, the change and the
    // reason sharing the rest, wrapped.
    void SpaltenAnpassen();
    // The rows in sight as high as their wrapped texts (only those: a long
    // record costs nothing more).
    void ZeilenAnpassen();
    QTableView* lstProtokoll_ = nullptr;
    QPushButton* cmdBegruendung_ = nullptr;
};

} // namespace varlo::ui
