// The grid of the evaluation windows: a table view whose first rows and
// columns stay in place while the rest scrolls, with 1-pixel separator lines.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>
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

    virtual QString Text(int zeile, int spalte) const = 0;
    virtual bool Trennzeile(int zeile) const = 0;
    virtual bool Trennspalte(int spalte) const = 0;
    virtual bool Rechtsbuendig(int spalte) const = 0;

  protected:
    // After a new snapshot of the same size: every cell may have changed.
    void AllesGeaendert();
};

class Raster : public QTableView {
    Q_OBJECT
  public:
    explicit Raster(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    // Sizes in twips; separators get at least one pixel.
    void ZeileHoeheSetzen(int zeile, int twips);
    void SpalteBreiteSetzen(int spalte, int twips);

    // The grid's display attribute: wide (true) or narrow value columns.
    // A double click on the grid inverts it.
    bool breiteSpalten() const { return breit_; }
    void setBreiteSpalten(bool breit);

    // The selected cells as tab-separated lines, separators left out (Ctrl+C).
    QString Auswahltext() const;
    void Kopieren() const;

    // Where pictures over row 0 live: the fixed top strip, which scrolls sideways
    // with the grid. KopfZelle gives the cell of row 0 in that strip's coordinates.
    QWidget* Kopfflaeche() const;
    QRect KopfZelle(int spalte) const;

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
    void BreiteAnwenden(int spalte);
    void Ueberlagern();
    int FesteHoehe() const;
    int FesteBreite() const;

    // ecke_: fixed rows x fixed columns; oben_: fixed rows; links_: fixed columns.
    QTableView *ecke_, *oben_, *links_;
    std::vector<int> breitenTwips_;
    bool breit_ = true;
};

} // namespace varlo::ui
