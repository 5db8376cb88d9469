/*
 * Holds a ranking as one flat list of cells, row after row, and serves it to Qt's views. The
 * columns are fixed at construction, so the number of rows follows from the number of cells.
 * Filling it either replaces single cells or resets the whole model, depending on whether that
 * number changed.
 */
#include "ranglistenmodell.h"

#include "ansicht.h"

#include <QIcon>

namespace varlo::ui {

// Only a span of the columns is kept; the caller's array must outlive the model.
Ranglistenmodell::Ranglistenmodell(std::span<const Rangspalte> spalten, bool kopfWieSpalte,
                                   QObject* parent)
    : QAbstractTableModel(parent), spalten_(spalten), kopfWieSpalte_(kopfWieSpalte) {}

void Ranglistenmodell::Fuellen(std::vector<Rangzelle> zellen) {
    if (zellen.size() == zellen_.size()) {
        const int n = columnCount();
        for (std::size_t i = 0; i < zellen.size(); ++i)
            if (!(zellen[i] == zellen_[i])) {
                zellen_[i] = std::move(zellen[i]);
                // With five columns, cell 7 is row 1, column 2.
                const QModelIndex z = index(static_cast<int>(i) / n, static_cast<int>(i) % n);
                emit dataChanged(z, z);
            }
        return;
    }
    // Another number of rows needs a full reset, in which views drop their selection.
    beginResetModel();
    zellen_ = std::move(zellen);
    endResetModel();
}

// The pointer is valid only until the next Fuellen().
const Rangzelle* Ranglistenmodell::zelle(int zeile, int spalte) const {
    if (zeile < 0 || zeile >= rowCount() || spalte < 0 || spalte >= columnCount()) return nullptr;
    return &zellen_[static_cast<std::size_t>(zeile * columnCount() + spalte)];
}

QString Ranglistenmodell::text(int zeile, int spalte) const {
    const Rangzelle* z = zelle(zeile, spalte);
    return z ? z->text : QString();
}

// Does not check the column; its callers have done so.
Qt::Alignment Ranglistenmodell::ausrichtung(int spalte) const {
    return Qt::AlignVCenter |
           (spalten_[static_cast<std::size_t>(spalte)].links ? Qt::AlignLeft : Qt::AlignRight);
}

int Ranglistenmodell::rowCount(const QModelIndex& p) const {
    // A valid parent means a cell, and cells have no children. The test for no columns prevents a
    // division by zero.
    return p.isValid() || spalten_.empty() ? 0 : static_cast<int>(zellen_.size() / spalten_.size());
}

int Ranglistenmodell::columnCount(const QModelIndex& p) const {
    return p.isValid() ? 0 : static_cast<int>(spalten_.size());
}

QVariant Ranglistenmodell::data(const QModelIndex& index, int role) const {
    const Rangzelle* z = index.isValid() ? zelle(index.row(), index.column()) : nullptr;
    if (!z) return {};
    switch (role) {
    case Qt::DisplayRole:
        return z->text;
    case Qt::DecorationRole:
        return z->bild.isEmpty() ? QVariant() : QVariant(Bild(z->bild));
    case Qt::ToolTipRole:
        return z->tipp.isEmpty() ? QVariant() : QVariant(z->tipp);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(ausrichtung(index.column()));
    default:
        return {};
    }
}

QVariant Ranglistenmodell::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(spalten_[static_cast<std::size_t>(section)].kopf);
    // Without kopfWieSpalte_ the empty answer leaves the alignment to the view's header.
    if (role == Qt::TextAlignmentRole && kopfWieSpalte_)
        return QVariant::fromValue(ausrichtung(section));
    return {};
}

} // namespace varlo::ui
