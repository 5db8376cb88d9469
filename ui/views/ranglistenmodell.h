// A ranking as a table: the winners' list and the games compared show their
// places through it. A ranking names its columns (head, alignment) and hands
// in its rows as cells; the model tells views what changed.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <span>
#include <vector>

namespace varlo::ui {

struct Rangspalte {
    const char* kopf;
    bool links = false; // the text stands left, else right
};

struct Rangzelle {
    QString text{};
    QString tipp{}; // the tooltip; empty: none
    QString bild{}; // a picture of the resources shown in the cell; empty: none

    bool operator==(const Rangzelle&) const = default;
};

class Ranglistenmodell : public QAbstractTableModel {
    Q_OBJECT
  public:
    // `kopfWieSpalte`: the heads stand as their columns' texts, else centred.
    Ranglistenmodell(std::span<const Rangspalte> spalten, bool kopfWieSpalte,
                     QObject* parent = nullptr);

    // The rows anew, row by row, columnCount() cells each. As many rows as
    // before: the rows stay, and only the cells that show something else
    // are repainted (a view repaints all of a wider range).
    void Fuellen(std::vector<Rangzelle> zellen);
    // The cell's text; empty outside the table.
    QString text(int zeile, int spalte) const;

    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

  private:
    const Rangzelle* zelle(int zeile, int spalte) const;
    Qt::Alignment ausrichtung(int spalte) const;

    std::span<const Rangspalte> spalten_;
    bool kopfWieSpalte_;
    std::vector<Rangzelle> zellen_;
};

} // namespace varlo::ui
