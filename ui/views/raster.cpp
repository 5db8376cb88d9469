/*
 * Shows a model as a grid whose first two rows and columns stay put: a scrolling table view with
 * three overlay views on the same model for the fixed areas. Hidden rows and columns decide which
 * part a view shows, and scroll bar connections keep the overlays in step. Sizes arrive in twips,
 * are applied to all four views together, and the overlays are then laid into the margins. When
 * the model reports new figures, the columns are measured again and the layout follows if a width
 * changed.
 */
#include "raster.h"

#include "ui/common/geometrie.h"

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace varlo::ui {

QVariant Rastermodell::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int r = index.row(), c = index.column();
    const bool trenn = trennzeile(r) || trennspalte(c);
    switch (role) {
    case Qt::DisplayRole:
        return text(r, c);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (rechtsbuendig(c) ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::BackgroundRole:
        // Tested before the grey, because a separator may lie inside the fixed area: row 1 is
        // below FesteZeilen and still has to come out black when it is a line.
        if (trenn) return QColor(Qt::black);
        if (r < FesteZeilen || c < FesteSpalten) return QColor(0xC0, 0xC0, 0xC0);
        return QColor(Qt::white);
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case TrennlinienRolle:
        return trenn;
    default:
        return {};
    }
}

// Separator cells get no flags, so they can be neither selected nor made current. StandSetzen
// relies on this when it checks whether a remembered cell can still be chosen.
Qt::ItemFlags Rastermodell::flags(const QModelIndex& index) const {
    if (!index.isValid() || trennzeile(index.row()) || trennspalte(index.column()))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void Rastermodell::AllesGeaendert() {
    // An empty model has no last cell to name, so dataChanged is left out, but werteNeu still goes
    // out.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit werteNeu();
}

void Rastermodell::ZellenGeaendert(const std::vector<std::pair<int, int>>& zellen) {
    // Many single cells cost more than one repaint of everything.
    if (zellen.size() > 96) {
        AllesGeaendert();
        return;
    }
    for (const auto& [r, c] : zellen) {
        const QModelIndex i = index(r, c);
        emit dataChanged(i, i);
    }
    // Sent once after the whole list, and for an empty list too, so the columns are measured once
    // per refresh and not once per cell.
    emit werteNeu();
}

namespace {

void Grundeinstellung(QTableView* v) {
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    // With a lower limit of 0 the headers allow one-pixel sections, which the separators need.
    v->horizontalHeader()->setMinimumSectionSize(0);
    v->verticalHeader()->setMinimumSectionSize(0);
    // The overlays take over the raw scroll bar values of the main view, so all four views must
    // scroll in the same unit.
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setWordWrap(false);
    v->setCornerButtonEnabled(false);
}

// The raster becomes the parent, so the overlay is placed in its coordinates and deleted with it.
QTableView* Ueberlagerung(Raster* raster, const char* name) {
    auto* v = new QTableView(raster);
    v->setObjectName(QString::fromLatin1(name));
    Grundeinstellung(v);
    v->setFrameShape(QFrame::NoFrame);
    // Without focus or selection of its own, an overlay leaves keys and chosen cells to the main
    // view, whose selection model is the one that gets copied and remembered.
    v->setFocusPolicy(Qt::NoFocus);
    v->setSelectionMode(QAbstractItemView::NoSelection);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return v;
}

// Narrow columns are three quarters of the width, on the 15-twip raster,
// with a font of about 7 instead of 8.25 points.
constexpr qreal SchmaleSchrift = 0.85;
// Takes three quarters and rounds to the nearest multiple of 15, never below 15: 975 gives 731,
// plus 7 is 738, which becomes 49 * 15 = 735.
int SchmaleBreite(int twips) {
    return std::max(15, (twips * 3 / 4 + 7) / 15 * 15);
}

} // namespace

Raster::Raster(QWidget* parent)
    : QTableView(parent), ecke_(Ueberlagerung(this, "rasterEcke")),
      oben_(Ueberlagerung(this, "rasterOben")), links_(Ueberlagerung(this, "rasterLinks")) {
    Grundeinstellung(this);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The top strip follows sideways and the left strip up and down. The corner holds fixed cells
    // alone and needs no connection.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, oben_->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, links_->verticalScrollBar(),
            &QScrollBar::setValue);
    // Mouse events arrive at the viewports, not at the views, so the filter sits on all four and a
    // double click works in the fixed area too.
    for (QTableView* v : {static_cast<QTableView*>(this), ecke_, oben_, links_})
        v->viewport()->installEventFilter(this);
}

// All four views share the one model, so they need no copying between them. A null model is
// accepted: Einrichten then counts no rows or columns and the margins shrink to 0.
void Raster::setModel(QAbstractItemModel* m) {
    if (model()) disconnect(model(), nullptr, this, nullptr);
    QTableView::setModel(m);
    for (QTableView* v : {ecke_, oben_, links_})
        v->setModel(m);
    if (m) {
        connect(m, &QAbstractItemModel::modelReset, this, &Raster::Einrichten);
        connect(m, &QAbstractItemModel::layoutChanged, this, &Raster::Einrichten);
        // New figures may be wider than the old ones.
        if (auto* rm = qobject_cast<Rastermodell*>(m))
            connect(rm, &Rastermodell::werteNeu, this, [this] {
                // The overlays are laid out again just when a width really changed, so an ordinary
                // refresh costs no new layout.
                if (BreitenAnwenden()) Ueberlagern();
            });
    }
    Einrichten();
}

// Splits the cells among the views so that none is shown twice: the main view hides the fixed rows
// and columns, oben_ keeps the fixed rows, links_ the fixed columns, and ecke_ the cells where
// both meet.
void Raster::Einrichten() {
    const int zeilen = model() ? model()->rowCount() : 0;
    const int spalten = model() ? model()->columnCount() : 0;
    const int fz = Rastermodell::FesteZeilen, fs = Rastermodell::FesteSpalten;
    for (int r = 0; r < zeilen; ++r) {
        setRowHidden(r, r < fz);
        oben_->setRowHidden(r, r >= fz);
        links_->setRowHidden(r, r < fz);
        ecke_->setRowHidden(r, r >= fz);
    }
    for (int c = 0; c < spalten; ++c) {
        setColumnHidden(c, c < fs);
        oben_->setColumnHidden(c, c < fs);
        links_->setColumnHidden(c, c >= fs);
        ecke_->setColumnHidden(c, c >= fs);
    }
    // Widths already given survive a model reset, and added columns start at 0. No applied width
    // can be -1, so the next BreiteAnwenden resizes each column for certain.
    breitenTwips_.resize(static_cast<std::size_t>(spalten), 0);
    // A new model has new header sections: every width is set again.
    breitenPx_.assign(static_cast<std::size_t>(spalten), -1);
    Ueberlagern();
}

void Raster::ZeileHoeheSetzen(int zeile, int twips) {
    const int px = std::max(1, Twips(twips));
    for (QTableView* v : {static_cast<QTableView*>(this), ecke_, oben_, links_})
        v->verticalHeader()->resizeSection(zeile, px);
    Ueberlagern();
}

void Raster::SpalteBreiteSetzen(int spalte, int twips) {
    // Columns outside the model are ignored, so the model must have its size before widths are
    // given; Einrichten sizes this list.
    if (spalte < 0 || spalte >= static_cast<int>(breitenTwips_.size())) return;
    breitenTwips_[static_cast<std::size_t>(spalte)] = twips;
    BreiteAnwenden(spalte);
    Ueberlagern();
}

// Needs a valid column. Widths up to 15 twips count as separators and are neither narrowed nor
// fitted to text. For others the larger of the wanted width and the text width wins, so a column
// wanted at 50 pixels with text needing 62 gets 62.
bool Raster::BreiteAnwenden(int spalte) {
    int twips = breitenTwips_[static_cast<std::size_t>(spalte)];
    if (!breit_ && spalte >= Rastermodell::FesteSpalten && twips > 15) twips = SchmaleBreite(twips);
    int px = std::max(1, Twips(twips));
    // Separators stay lines; every other column shows its figures whole.
    if (twips > 15) px = std::max(px, textbreite(spalte));
    // Remembers the pixels last applied, so that unchanged columns skip four header resizes.
    int& bisher = breitenPx_[static_cast<std::size_t>(spalte)];
    if (bisher == px) return false;
    bisher = px;
    for (QTableView* v : {static_cast<QTableView*>(this), ecke_, oben_, links_})
        v->horizontalHeader()->resizeSection(spalte, px);
    return true;
}

bool Raster::BreitenAnwenden() {
    bool geaendert = false;
    // BreiteAnwenden stands first in the "or" below, since the other way round the first change
    // would stop the remaining columns from being applied.
    for (int c = 0; c < static_cast<int>(breitenTwips_.size()); ++c)
        geaendert = BreiteAnwenden(c) || geaendert;
    return geaendert;
}

// Looks at all rows, the fixed ones included, so labels count as well as figures. A column without
// any text yields 0 and keeps its wanted width.
int Raster::textbreite(int spalte) const {
    if (!model()) return 0;
    // Measuring a text costs far more than looking it up, and a table
    // holds few different figures.
    if (textbreiten_.size() > 4096) textbreiten_.clear();
    const QFontMetrics fm(font());
    int breiteste = 0;
    for (int r = 0; r < model()->rowCount(); ++r) {
        const QString text = model()->index(r, spalte).data().toString();
        auto it = textbreiten_.constFind(text);
        if (it == textbreiten_.constEnd())
            it = textbreiten_.insert(text, fm.horizontalAdvance(text));
        breiteste = std::max(breiteste, *it);
    }
    if (breiteste == 0) return 0;
    // The cell's text margins on both sides and the grid line.
    const int rand = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // With a margin of 2 from the style, rand is 3, and a text of 30 pixels needs 30 + 2 * 3 + 1 =
    // 37.
    return breiteste + 2 * rand + 1;
}

void Raster::setBreiteSpalten(bool breit) {
    breit_ = breit;
    // The wide font is kept from the first call and the narrow one is always derived from it;
    // scaling the current font would shrink it further with repeated calls.
    if (!grundschrift_) grundschrift_ = font();
    QFont schrift = *grundschrift_;
    if (!breit) schrift.setPointSizeF(schrift.pointSizeF() * SchmaleSchrift);
    for (QTableView* v : {static_cast<QTableView*>(this), ecke_, oben_, links_})
        v->setFont(schrift);
    // The cache is keyed by text alone, so its widths hold for one font. It must be emptied after
    // the fonts are set and before the columns are measured.
    textbreiten_.clear();
    BreitenAnwenden();
    Ueberlagern();
}

Raster::Stand Raster::StandMerken() const {
    Stand st;
    if (selectionModel())
        for (const QModelIndex& i : selectionModel()->selectedIndexes())
            st.auswahl.emplace_back(i.row(), i.column());
    if (currentIndex().isValid()) {
        st.zeile = currentIndex().row();
        st.spalte = currentIndex().column();
    }
    st.waagrecht = horizontalScrollBar()->value();
    st.senkrecht = verticalScrollBar()->value();
    return st;
}

// Cells that no longer exist or have become separators are dropped one by one. A remembered row
// and column of -1, meaning no current cell, fail the same check.
void Raster::StandSetzen(const Stand& st) {
    if (!model() || !selectionModel()) return;
    auto da = [this](int r, int c) {
        const QModelIndex i = model()->index(r, c);
        return i.isValid() && (i.flags() & Qt::ItemIsSelectable);
    };
    if (da(st.zeile, st.spalte))
        selectionModel()->setCurrentIndex(model()->index(st.zeile, st.spalte),
                                          QItemSelectionModel::NoUpdate);
    QItemSelection auswahl;
    for (const auto& [r, c] : st.auswahl)
        if (da(r, c)) auswahl.select(model()->index(r, c), model()->index(r, c));
    selectionModel()->select(auswahl, QItemSelectionModel::ClearAndSelect);
    // Brings the scroll bar ranges up to date with the new grid first, since a scroll bar cuts a
    // value down to its present range.
    updateGeometries();
    horizontalScrollBar()->setValue(st.waagrecht);
    verticalScrollBar()->setValue(st.senkrecht);
}

// Measured in an overlay, because the main view hides these rows and would report a height of 0.
int Raster::festeHoehe() const {
    int h = 0;
    for (int r = 0; r < Rastermodell::FesteZeilen && model() && r < model()->rowCount(); ++r)
        h += oben_->rowHeight(r);
    return h;
}

int Raster::festeBreite() const {
    int b = 0;
    for (int c = 0; c < Rastermodell::FesteSpalten && model() && c < model()->columnCount(); ++c)
        b += links_->columnWidth(c);
    return b;
}

void Raster::Ueberlagern() {
    const int l = festeBreite(), t = festeHoehe();
    // The margins must be set before the viewport is read. With l = 50 and t = 20 the viewport
    // starts at 50, 20 and the corner is placed at 0, 0.
    setViewportMargins(l, t, 0, 0);
    const QRect vp = viewport()->geometry();
    ecke_->setGeometry(vp.left() - l, vp.top() - t, l, t);
    oben_->setGeometry(vp.left(), vp.top() - t, vp.width(), t);
    links_->setGeometry(vp.left() - l, vp.top(), l, vp.height());
    oben_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    links_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    emit kopfVerschoben();
}

void Raster::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    Ueberlagern();
}

void Raster::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // Scrolling up or down leaves row 0 where it is.
    if (dx != 0) emit kopfVerschoben();
}

bool Raster::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick) {
        setBreiteSpalten(!breit_);
        return true;
    }
    return QTableView::eventFilter(o, e);
}

void Raster::keyPressEvent(QKeyEvent* e) {
    // Caught before the base class, which would copy the current cell alone.
    if (e->matches(QKeySequence::Copy)) {
        Kopieren();
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

// Covers the smallest rectangle around the selection. Unselected cells in it become empty fields
// so that columns stay aligned: choosing row 2, column 2 and row 3, column 3 gives "a", tab,
// newline, tab, "b", newline.
QString Raster::auswahltext() const {
    if (!model() || !selectionModel()) return {};
    const QModelIndexList gewaehlt = selectionModel()->selectedIndexes();
    if (gewaehlt.isEmpty()) return {};
    int r0 = gewaehlt.first().row(), r1 = r0, c0 = gewaehlt.first().column(), c1 = c0;
    for (const QModelIndex& i : gewaehlt) {
        r0 = std::min(r0, i.row());
        r1 = std::max(r1, i.row());
        c0 = std::min(c0, i.column());
        c1 = std::max(c1, i.column());
    }
    const auto* rm = qobject_cast<const Rastermodell*>(model());
    QString text;
    for (int r = r0; r <= r1; ++r) {
        if (rm && rm->trennzeile(r)) continue;
        QStringList zellen;
        for (int c = c0; c <= c1; ++c) {
            if (rm && rm->trennspalte(c)) continue;
            const QModelIndex i = model()->index(r, c);
            zellen << (selectionModel()->isSelected(i) ? i.data().toString().trimmed() : QString());
        }
        text += zellen.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

void Raster::Kopieren() const {
    const QString text = auswahltext();
    // Without a selection the clipboard keeps what it had.
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

QWidget* Raster::kopfflaeche() const {
    return oben_->viewport();
}

QRect Raster::kopfZelle(int spalte) const {
    if (!model() || model()->columnCount() == 0) return {};
    const int letzte = model()->columnCount() - 1;
    QRect r = oben_->visualRect(model()->index(0, std::min(spalte, letzte)));
    // Columns past the last one are imagined with its width: if column 9 is the last and 60 wide,
    // column 11 lies 120 pixels to its right.
    if (spalte > letzte) r.translate((spalte - letzte) * r.width(), 0);
    return r;
}

} // namespace varlo::ui
