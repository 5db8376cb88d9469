/*
 * Turns the game's standings into a ranking table, shows it in a window whose type grows and
 * shrinks with the space, and hands the same table on as clipboard text or a printed page. Both
 * session signals lead to the window's Fuellen, which refills the model from the current game and
 * then fits the view. Fitting runs in a fixed order: row height, type and picture size first,
 * column widths last, because the widths are measured with the fonts and icon size already set on
 * the grid. Copying and printing take the cell texts from the model, so they carry what the table
 * shows; printing reads the game itself only for the years in its head.
 */
#include "frmSiegerliste.h"

#include "stand.h"
#include "ui/common/anwendung.h"
#include "ui/common/druckdienst.h"
#include "ui/common/farbe.h"
#include "ui/common/fenster.h"
#include "ui/common/geometrie.h"
#include "ui/common/hilfe.h"
#include "ui/common/panel3d.h"
#include "ui/common/schrift.h"
#include "ui/common/spielsitzung.h"
#include "ui/platform/plattform.h"
#include "ui/views/ansicht.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QSvgRenderer>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace varlo::ui {

namespace {

constexpr int Toolbarhoehe = 495;
constexpr int Breite = 640, Hoehe = 250; // client area at opening, pixels
constexpr unsigned Grau = 0x00C0C0C0;

} // namespace

// ---------------------------------------------------------------------------
// The list as a table.

namespace {

// The order here is the order in which Siegerlistenmodell::Fuellen appends the cells of a row; a
// column moved or added in one place has to follow in the other.
constexpr Rangspalte Spalten[Siegerlistenmodell::AnzSpalten] = {
    {"Platz"}, {""}, {"Gruppe", true}, {"Geld am Ende"}, {"Endwert"}, {"Endvermögen"}, {"Anteil"}};

} // namespace

Siegerlistenmodell::Siegerlistenmodell(QObject* parent) : Ranglistenmodell(Spalten, true, parent) {}

// Gives an empty string for a column outside 0 to AnzSpalten - 1, so the table of columns is not
// read out of bounds.
QString Siegerlistenmodell::Kopf(int spalte) {
    return spalte >= 0 && spalte < AnzSpalten ? QString::fromUtf8(Spalten[spalte].kopf) : QString();
}

// Builds one flat list, row after row, with a cell per column. Row r of the table belongs to
// liste_[r], which printing relies on to find the group whose shield it draws.
void Siegerlistenmodell::Fuellen(const Spiel& s) {
    liste_ = Rangliste(s);
    std::vector<Rangzelle> zellen;
    zellen.reserve(liste_.size() * AnzSpalten);
    for (const Rangplatz& r : liste_) {
        const QString name = Gruppenname(s, r.Gruppe);
        zellen.push_back({PlatzText(r.Platz)});
        // The text stays empty, so measuring and copying find no characters in this column; its
        // width has to come from the picture.
        zellen.push_back({QString(), name, Gruppenbild(r.Gruppe)});
        zellen.push_back({name});
        zellen.push_back({ZahlText(r.Geld)});
        zellen.push_back({ZahlText(r.Endwert)});
        zellen.push_back({ZahlText(r.Endvermoegen)});
        zellen.push_back({ProzentText(r.Prozent)});
    }
    Ranglistenmodell::Fuellen(std::move(zellen));
}

// ---------------------------------------------------------------------------
// The window.

frmSiegerliste::frmSiegerliste(Anwendung& anwendung, QWidget* parent)
    : QWidget(parent), a_(anwendung) {
    setObjectName(QStringLiteral("frmSiegerliste"));
    setWindowTitle(QStringLiteral("Siegerliste"));
    setWindowIcon(QIcon(QStringLiteral(":/main/vermoegen.svg")));
    setFont(Programmschrift(8.25, false));
    HilfeSetzen(this, QStringLiteral("  "));

    grd_ = new QTableView(this);
    grd_->setObjectName(QStringLiteral("grdSiegerliste"));
    // The view does not take ownership: the model is a member of the window.
    grd_->setModel(&modell_);
    grd_->verticalHeader()->hide();
    grd_->setSelectionMode(QAbstractItemView::NoSelection);
    grd_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid takes no focus, so the keyboard stays with the window, where the copy shortcut is
    // attached.
    grd_->setFocusPolicy(Qt::NoFocus);
    grd_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grd_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grd_->setWordWrap(false);
    // The name takes the room the figures leave.
    // The name takes the room the figures leave; the others are as wide as
    // their widest text (set with the type).
    grd_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Has to come after setModel, since a single section can be set only once it exists, and after
    // the call for all sections, which would set this one back to Fixed.
    grd_->horizontalHeader()->setSectionResizeMode(Siegerlistenmodell::Name, QHeaderView::Stretch);
    grd_->horizontalHeader()->setHighlightSections(false);
    grd_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    HilfeSetzen(grd_, QStringLiteral("  Spielstand aller Gruppen nach dem Endvermögen"));

    pnlToolbar_ = new Panel3D(this);
    pnlToolbar_->setObjectName(QStringLiteral("pnlToolbar"));
    pnlToolbar_->setHintergrund(Farbe(Grau));
    pnlToolbar_->setFixedHeight(Twips(Toolbarhoehe));
    // Buttons are 495 wide and start 540 apart (60, 600, 1140), which leaves 45 between
    // neighbours.
    auto knopf = [this](const char* name, int links, const QString& bild, const QString& hilfe) {
        return Bildknopf(pnlToolbar_, QString::fromLatin1(name), QRect(links, 60, 495, 375), bild,
                         hilfe);
    };
    auto* drucken = knopf("cmdDrucken", 60, QStringLiteral(":/views/drucken.svg"),
                          QStringLiteral("  Siegerliste drucken oder als PDF-Datei speichern"));
    auto* kopieren = knopf("cmdKopieren", 600, QStringLiteral(":/files/kopieren.svg"),
                           QStringLiteral("  Siegerliste in die Zwischenablage kopieren"));
    auto* ende = knopf("cmdEnde", 1140, QStringLiteral(":/views/ende.svg"),
                       QStringLiteral("  Siegerliste ausblenden"));
    connect(drucken, &QToolButton::clicked, this, &frmSiegerliste::cmdDrucken_Click);
    connect(kopieren, &QToolButton::clicked, this, &frmSiegerliste::cmdKopieren_Click);
    connect(ende, &QToolButton::clicked, this, &frmSiegerliste::cmdEnde_Click);

    auto* kopie = new QAction(this);
    kopie->setShortcut(QKeySequence::Copy);
    // The shortcut works only while the window or one of its children has the focus, so Ctrl+C
    // elsewhere in the program is left alone. The focus policy below lets the window take the
    // focus by click or Tab.
    kopie->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(kopie, &QAction::triggered, this, &frmSiegerliste::cmdKopieren_Click);
    addAction(kopie);
    setFocusPolicy(Qt::StrongFocus);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    // The stretch of 1 gives the grid all the height that the fixed toolbar leaves.
    spalte->addWidget(grd_, 1);
    spalte->addWidget(pnlToolbar_);

    // The list follows every change of the game and of the board's year.
    connect(&a_.sitzung(), &Spielsitzung::geaendert, this, &frmSiegerliste::Fuellen);
    connect(&a_.sitzung(), &Spielsitzung::auswahlGeaendert, this, &frmSiegerliste::Fuellen);
    resize(Breite, Hoehe);
    // Comes last because fitting reads the grid, the toolbar's height and the window size set just
    // above.
    Fuellen();
}

void frmSiegerliste::Fuellen() {
    // The row height depends on the number of rows, so a changed count runs the full fitting. With
    // the same count the type stays as it is and only the column widths are measured again.
    const int vorher = modell_.rowCount();
    modell_.Fuellen(a_.spiel());
    if (modell_.rowCount() != vorher)
        SchriftAnpassen();
    else
        SpaltenAnpassen();
}

void frmSiegerliste::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Only the first showing places the window; afterwards it keeps the position and size the user
    // gave it.
    if (platziert_) return;
    platziert_ = true;
    // Beside the board when the client area has the room, else at its right edge.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // sub->size() - size() is what the frame and title bar add, so the client area itself ends
        // up Breite by Hoehe.
        sub->resize(QSize(Breite, Hoehe) + sub->size() - size());
        const int neben = Twips(9345) + 4;
        const QMdiArea* mdi = sub->mdiArea();
        const int frei = mdi ? mdi->viewport()->width() - sub->width() : neben;
        // With neben at 600 and a sub window 650 wide, a viewport of 1300 leaves 650 and x becomes
        // 600; a viewport of 1000 leaves 350, so x is 350; one of 600 gives -50, and x stops at 0
        // so that the left edge remains visible.
        sub->move(std::max(0, std::min(neben, frei)), 0);
    }
}

void frmSiegerliste::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    SchriftAnpassen();
}

// The list fills its window: rows share the height, the type grows with them.
void frmSiegerliste::SchriftAnpassen() {
    const int zeilen = std::max(1, modell_.rowCount());
    const int verfuegbar = std::max(40, height() - pnlToolbar_->height() - 4);
    // The extra row stands for the header. With 4 rows and 210 pixels available, each row gets 210
    // / 5 = 42.
    const int zeilenhoehe = std::clamp(verfuegbar / (zeilen + 1), 20, 160);
    // A row holds about 45 characters; the width bounds the type as well.
    const double pixel = std::min(zeilenhoehe * 0.42, width() / 30.0);
    // Converts pixels to points at 96 pixels per inch. A row of 42 in a window 640 wide gives
    // min(17.64, 21.33) = 17.64 pixels, or 13.23 points.
    double punkte = std::clamp(pixel * 72.0 / 96.0, 8.25, 60.0);
    const QSize bild(zeilenhoehe - 6, zeilenhoehe - 6);
    // Few groups give tall rows: the type stays small enough for the
    // longest name to show whole beside the figures.
    const int platz = width() - 2 * grd_->frameWidth();
    // Text width does not follow the point size exactly, so the size is corrected and measured
    // again, three times at most. At 20 points with 800 pixels of text and 600 free, the next try
    // is 20 * 600 / 800 * 0.98 = 14.7; the 2 percent are a margin for rounding. At 8.25 points it
    // stops, even if the text is still too wide. A negative frei in a very narrow window ends at
    // 8.25 as well.
    for (int versuch = 0; versuch < 3; ++versuch) {
        const int texte =
            textbreite(Programmschrift(punkte, true), Programmschrift(punkte * 0.8, false), true);
        const int frei = platz - bild.width();
        if (texte <= frei || punkte <= 8.25) break;
        punkte = std::max(8.25, punkte * frei / texte * 0.98);
    }
    const QFont schrift = Programmschrift(punkte, true);
    // Each property is set only when it differs, which spares the view a new layout on every
    // resize step. The header's font depends on the same point size, so one comparison covers
    // both.
    if (grd_->font() != schrift) {
        grd_->setFont(schrift);
        grd_->horizontalHeader()->setFont(Programmschrift(punkte * 0.8, false));
    }
    // Three quarters of a row: 42 gives 31. The header thus stays within the one share that the
    // division above kept for it.
    const int kopfhoehe = std::max(18, zeilenhoehe * 3 / 4);
    if (grd_->horizontalHeader()->height() != kopfhoehe)
        grd_->horizontalHeader()->setFixedHeight(kopfhoehe);
    if (grd_->verticalHeader()->defaultSectionSize() != zeilenhoehe)
        grd_->verticalHeader()->setDefaultSectionSize(zeilenhoehe);
    if (grd_->iconSize() != bild) grd_->setIconSize(bild);
    SpaltenAnpassen();
}

// The width column c needs for its texts in these types (the shield's
// picture not counted).
int frmSiegerliste::spaltenbreite(int c, const QFontMetrics& zahlen,
                                  const QFontMetrics& kopf) const {
    // The shield's column starts at 0 and gets only the padding of two digit widths; callers add
    // the picture. For other columns, a widest text of 50 pixels and a digit of 8 give 66.
    int breite = 0;
    if (c != Siegerlistenmodell::Wappen) {
        breite = kopf.horizontalAdvance(Siegerlistenmodell::Kopf(c));
        for (int r = 0; r < modell_.rowCount(); ++r)
            breite = std::max(breite, zahlen.horizontalAdvance(modell_.text(r, c)));
    }
    return breite + 2 * zahlen.horizontalAdvance(QLatin1Char('0'));
}

// The width every column but the shield's needs, the name's included when asked.
int frmSiegerliste::textbreite(const QFont& zahlen, const QFont& kopf, bool mitName) const {
    // Works on the fonts passed in, not on the grid's, so SchriftAnpassen can try sizes without
    // touching the view.
    const QFontMetrics z(zahlen), k(kopf);
    int summe = 0;
    for (int c = 0; c < Siegerlistenmodell::AnzSpalten; ++c)
        if (c != Siegerlistenmodell::Name || mitName) summe += spaltenbreite(c, z, k);
    return summe;
}

// Widths from the texts, measured: cheaper than the view asking every cell.
void frmSiegerliste::SpaltenAnpassen() {
    const QFontMetrics zahlen(grd_->font()), kopf(grd_->horizontalHeader()->font());
    for (int c = 0; c < Siegerlistenmodell::AnzSpalten; ++c) {
        // The header stretches this section itself, over whatever the others leave.
        if (c == Siegerlistenmodell::Name) continue;
        int breite = spaltenbreite(c, zahlen, kopf);
        if (c == Siegerlistenmodell::Wappen) breite += grd_->iconSize().width();
        if (grd_->horizontalHeader()->sectionSize(c) != breite)
            grd_->horizontalHeader()->resizeSection(c, breite);
    }
}

// One line per row, fields separated by tabs, headings first and a line break at the end, so that
// a spreadsheet can split it into cells.
QString frmSiegerliste::kopiertext() const {
    QStringList zeilen;
    QStringList kopf;
    // The shield gets an empty placeholder so that positions match column numbers until removeAt
    // drops it; the rows below skip the same column, and headings and figures stay aligned.
    for (int c = 0; c < Siegerlistenmodell::AnzSpalten; ++c)
        kopf << (c == Siegerlistenmodell::Wappen ? QString() : Siegerlistenmodell::Kopf(c));
    kopf.removeAt(Siegerlistenmodell::Wappen);
    zeilen << kopf.join(QLatin1Char('\t'));
    for (int r = 0; r < modell_.rowCount(); ++r) {
        QStringList z;
        for (int c = 0; c < Siegerlistenmodell::AnzSpalten; ++c)
            if (c != Siegerlistenmodell::Wappen) z << modell_.text(r, c);
        zeilen << z.join(QLatin1Char('\t'));
    }
    return zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void frmSiegerliste::cmdKopieren_Click() {
    QApplication::clipboard()->setText(kopiertext());
}

void frmSiegerliste::cmdEnde_Click() {
    FensterSchliessen(this);
}

void frmSiegerliste::cmdDrucken_Click() {
    a_.druckdienst().Drucken(
        Programmtitel + QStringLiteral(" - Siegerliste"),
        [this](QPrinter& p) { return Drucken(p); },
        QStringLiteral("Die Siegerliste konnte nicht gedruckt werden."));
}

bool frmSiegerliste::Drucken(QPrinter& drucker) {
    QPainter p;
    // False is also what a failing p.end() returns below; the print service receives either result
    // through the callback.
    if (!p.begin(&drucker)) return false;
    const QRectF seite = drucker.pageLayout().paintRectPixels(drucker.logicalDpiX());
    // Device pixels per millimetre, from 25.4 mm to the inch: 300 dpi gives about 11.8. All fixed
    // measures below are multiples of it, so the page looks alike at any resolution.
    const double mm = drucker.logicalDpiX() / 25.4;
    const Spiel& s = a_.spiel();

    double y = 0;
    p.setFont(Programmschrift(16, true));
    // Measured against the printer, not the screen; otherwise heights and widths would not fit the
    // printer's resolution.
    QFontMetricsF fm(p.font(), &drucker);
    p.drawText(QRectF(0, y, seite.width(), fm.height()), Qt::AlignLeft,
               Programmtitel + QStringLiteral(" - Siegerliste"));
    y += fm.height() * 1.3;
    p.setFont(Programmschrift(10, false));
    fm = QFontMetricsF(p.font(), &drucker);
    for (const QString& z : {QStringLiteral("Spieljahre %1 bis %2, Stand im Jahr %3")
                                 .arg(1501)
                                 .arg(Kalenderjahr(s.AnzJahre))
                                 .arg(Kalenderjahr(s.AktJahr)),
                             QStringLiteral("gedruckt am ") +
                                 a_.plattform().datum().toString(QStringLiteral("dd.MM.yyyy")),
                             Spieltext(a_)}) {
        p.drawText(QRectF(0, y, seite.width(), fm.height()), Qt::AlignLeft, z);
        y += fm.height() * 1.2;
    }
    y += 6 * mm;

    // Each column as wide as its widest text; the name takes what is left.
    p.setFont(Programmschrift(12, false));
    fm = QFontMetricsF(p.font(), &drucker);
    // At least 10 mm high. The same value is the base width of the shield's column, which makes
    // room for a square picture.
    const double h = std::max(fm.height() * 1.6, 10 * mm);
    double breiten[Siegerlistenmodell::AnzSpalten] = {};
    double belegt = 0;
    for (int c = 0; c < Siegerlistenmodell::AnzSpalten; ++c) {
        if (c == Siegerlistenmodell::Name) continue;
        double b =
            c == Siegerlistenmodell::Wappen ? h : fm.horizontalAdvance(Siegerlistenmodell::Kopf(c));
        for (int r = 0; r < modell_.rowCount(); ++r)
            b = std::max(b, fm.horizontalAdvance(modell_.text(r, c)));
        // The 4 mm are the 2 mm inset that the text gets on either side when the cell is drawn.
        breiten[c] = b + 4 * mm;
        belegt += breiten[c];
    }
    // On a page 190 mm wide with 130 mm taken, the name gets 60 mm; with 170 mm taken it still
    // gets 30.
    breiten[Siegerlistenmodell::Name] = std::max(30 * mm, seite.width() - belegt);
    // Draws row r at the current y and moves y down by one row, so calls must come in printing
    // order. A negative r means the heading row, which has a grey ground and takes its texts from
    // Kopf.
    auto zeile = [&](int r) {
        double x = 0;
        for (int c = 0; c < Siegerlistenmodell::AnzSpalten; ++c) {
            const QRectF zelle(x, y, breiten[c], h);
            p.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.2 * mm));
            // The ground is filled before the border is drawn, since it would otherwise cover the
            // cell's own lines.
            p.fillRect(zelle, r < 0 ? QColor(0xE8, 0xE8, 0xE8) : QColor(Qt::white));
            p.drawRect(zelle);
            p.setPen(Qt::black);
            const auto ausrichtung =
                (c == Siegerlistenmodell::Name ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
            if (r >= 0 && c == Siegerlistenmodell::Wappen) {
                // Leaves 1 mm above and below: a row of 10 mm holds a shield of 8 mm, centred
                // across the column.
                const double a = h - 2 * mm;
                QSvgRenderer(Gruppenbild(modell_.liste()[static_cast<std::size_t>(r)].Gruppe))
                    .render(&p, QRectF(zelle.center().x() - a / 2, y + mm, a, a));
            } else {
                p.drawText(zelle.adjusted(2 * mm, 0, -2 * mm, 0), ausrichtung,
                           r < 0 ? Siegerlistenmodell::Kopf(c) : modell_.text(r, c));
            }
            x += zelle.width();
        }
        y += h;
    };
    zeile(-1);
    for (int r = 0; r < modell_.rowCount(); ++r)
        zeile(r);
    return p.end();
}

} // namespace varlo::ui
