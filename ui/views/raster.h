// The grid of the evaluation windows: a table view whose first rows and
// columns stay in place while the rest scrolls, with 1-pixel separator lines.
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QTableView>
#include <optional>
#include <utility>
#include <vector>

namespace varlo::ui {

// Tells the grid which rows and columns are separator lines (bool).
inline constexpr int TrennlinienRolle = Qt::UserRole + 1;

// Base of the grid models: fixed rows and columns in grey, separators in
// black, cell text from the derived model.
class Rastermodell : public QAbstractTableModel {
    Q_OBJECT
  public:
    static constexpr int FesteZeilen = 2, FesteSpalten = 2;

    using QAbstractTableModel::QAbstractTableModel;

    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    virtual QString text(int zeile, int spalte) const = 0;
    virtual bool trennzeile(int zeile) const = 0;
    virtual bool trennspalte(int spalte) const = 0;
    virtual bool rechtsbuendig(int spalte) const = 0;

  signals:
    // New figures were taken (after the cells' dataChanged): a column may
    // need another width.
    void werteNeu();

  protected:
    // After a new snapshot of the same size: every cell may have changed.
    void AllesGeaendert();
    // After a new snapshot: only these cells (row, column) changed. Only they
    // are drawn again, so a refresh does not repaint the whole grid.
    void ZellenGeaendert(const std::vector<std::pair<int, int>>& zellen);
};

class Raster : public QTableView {
    Q_OBJECT
  public:
    // What the user sees of the grid besides its figures: the chosen cells,
    // the current cell and how far it is scrolled.
    struct Stand {
        std::vector<std::pair<int, int>> auswahl; // (row, column)
        int zeile = -1, spalte = -1;
        int waagrecht = 0, senkrecht = 0;
    };

    explicit Raster(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    // Sizes in twips; separators get at least one pixel.
    void ZeileHoeheSetzen(int zeile, int twips);
    void SpalteBreiteSetzen(int spalte, int twips);

    // The grid's display attribute: wide (true) or narrow value columns.
    // A double click on the grid inverts it. Narrow columns take a smaller
    // font; in either width a column grows where a figure would be cut.
    bool breiteSpalten() const { return breit_; }
    void setBreiteSpalten(bool breit);

    // Taken before the grid is built anew, given back after: what still
    // lies inside the new grid is chosen and scrolled to as before.
    Stand StandMerken() const;
    void StandSetzen(const Stand& stand);

    // The selected cells as tab-separated lines, separators left out (Ctrl+C).
    QString auswahltext() const;
    void Kopieren() const;

    // Where pictures over row 0 live: the fixed top strip, which scrolls sideways
    // with the grid. KopfZelle gives the cell of row 0 in that strip's coordinates.
    QWidget* kopfflaeche() const;
    QRect kopfZelle(int spalte) const;

  signals:
    // Column sizes or horizontal scrolling moved the cells of row 0.
    void kopfVerschoben();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void Einrichten();
    // True when a column changed its width.
    bool BreiteAnwenden(int spalte);
    bool BreitenAnwenden();
    // Pixels the widest text of a column needs, with the cell's margins.
    int textbreite(int spalte) const;
    void Ueberlagern();
    int festeHoehe() const;
    int festeBreite() const;

    // ecke_: fixed rows x fixed columns; oben_: fixed rows; links_: fixed columns.
    QTableView *ecke_, *oben_, *links_;
    std::vector<int> breitenTwips_;
    std::vector<int> breitenPx_; // as applied to the header sections
    mutable QHash<QString, int> textbreiten_;
    bool breit_ = true;
    std::optional<QFont> grundschrift_; // the font of wide columns
};

} // namespace varlo::ui
