/*
 * Shows the groups' wealth or tax revenue year by year as a line chart, with buttons to switch,
 * print, copy and close. Daten turns the game into chart data and Fuellen hands them to the chart
 * widget; Fuellen runs at the end of the constructor, after a change of the game or the board's
 * selection, and when the kind changes. The widget does the drawing, also into the picture for the
 * clipboard and onto the printed page. It may be null when it could not be created: a label then
 * gives the reason, and the methods that need the widget return early or leave the picture white.
 */
#include "frmDiagramm.h"

#include "diagrammmodul.h"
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
#include <QButtonGroup>
#include <QClipboard>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace varlo::ui {

namespace {

constexpr int Toolbarhoehe = 495;
constexpr int Breite = 720, Hoehe = 460; // client area at opening, pixels
constexpr unsigned Grau = 0x00C0C0C0;
// Up to this many years every year has its label; longer games label every second.
constexpr int AlleJahreBis = 12;

} // namespace

// Works from the game and the kind alone. With J = 3 years, wealth gives each group five points, x
// = 0 to 4, the last being the end valuation, on an axis from -0.3 to 4.3; taxes give three
// points, x = 1 to 3, on an axis from 0.7 to 3.3.
Diagrammdaten frmDiagramm::Daten(const Spiel& s, Art art) {
    const int G = s.AnzGruppen, J = s.AnzJahre, S = s.summenzeile();
    const bool vermoegen = art == Art::Vermoegen;
    Diagrammdaten d;
    d.titel = vermoegen ? QStringLiteral("Vermögen der Gruppen")
                        : QStringLiteral("Steuereinnahmen der Gruppen");
    d.einheit = QStringLiteral("Taler");
    // Money from the start state on, then the end valuation; taxes exist from
    // the first year to the last.
    const int von = vermoegen ? 0 : 1;
    // In a long game the even years are labelled, and the first one whatever it is: taxes over 14
    // years get labels at 1, 2, 4, 6 and so on to 14.
    for (int y = von; y <= J; ++y)
        if (J <= AlleJahreBis || y % 2 == 0 || y == von)
            d.jahre.emplace_back(y, QString::number(Kalenderjahr(y)));
    // The end valuation lies one step after the last year and has no calendar year of its own,
    // hence the word.
    if (vermoegen) d.jahre.emplace_back(J + 1, QStringLiteral("Ende"));
    // The 0.3 on both sides keeps the first and the last point off the edge of the chart.
    d.xVon = von - 0.3;
    d.xBis = (vermoegen ? J + 1 : J) + 0.3;
    for (int g = 1; g <= G; ++g) {
        Diagrammlinie l;
        l.name = Gruppenname(s, g);
        l.farbe = Gruppenfarbe(g);
        l.umriss = BrauchtUmriss(g);
        l.mitEnde = vermoegen;
        // The bounds must match the axis above, and mitEnde has to be set exactly when the point J
        // + 1 is there, since the last point is then read as the end valuation. Taxes come from
        // the row that summenzeile() names.
        for (int y = von; y <= (vermoegen ? J + 1 : J); ++y)
            l.punkte.append(QPointF(y, vermoegen ? s.Vermoegen(g, y) : s.Steuer(g, S, y)));
        d.linien.push_back(std::move(l));
    }
    // Outside the years 1 to J there is no mark, not even at 0, where the wealth chart does have a
    // point.
    d.markierung = s.AktJahr >= 1 && s.AktJahr <= J ? s.AktJahr : -1;
    return d;
}

frmDiagramm::frmDiagramm(Anwendung& anwendung, QWidget* parent) : QWidget(parent), a_(anwendung) {
    setObjectName(QStringLiteral("frmDiagramm"));
    setWindowTitle(QStringLiteral("Diagramm"));
    setWindowIcon(QIcon(QStringLiteral(":/main/diagramm.svg")));
    setFont(Programmschrift(8.25, false));
    HilfeSetzen(this, QStringLiteral("  "));

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    QString grund;
    // Null when the chart module cannot be used, with the reason in grund. The window still opens
    // in that case, and the label takes the chart's place in the layout.
    flaeche_ = DiagrammflaecheErzeugen(this, grund);
    if (flaeche_) {
        flaeche_->setObjectName(QStringLiteral("picDiagramm"));
        HilfeSetzen(flaeche_, QStringLiteral("  Verlauf der Gruppen Jahr für Jahr"));
        spalte->addWidget(flaeche_, 1);
    } else {
        fehler_ =
            new QLabel(QStringLiteral("Das Diagramm kann nicht gezeigt werden.\n") + grund, this);
        fehler_->setObjectName(QStringLiteral("lblFehler"));
        fehler_->setTextFormat(Qt::PlainText); // the reason may name a file
        fehler_->setWordWrap(true);
        fehler_->setAlignment(Qt::AlignCenter);
        spalte->addWidget(fehler_, 1);
    }

    pnlToolbar_ = new Panel3D(this);
    pnlToolbar_->setObjectName(QStringLiteral("pnlToolbar"));
    pnlToolbar_->setHintergrund(Farbe(Grau));
    pnlToolbar_->setFixedHeight(Twips(Toolbarhoehe));
    spalte->addWidget(pnlToolbar_);
    auto knopf = [this](const char* name, int links, const QString& bild, const QString& hilfe) {
        return Bildknopf(pnlToolbar_, QString::fromLatin1(name), QRect(links, 60, 495, 375), bild,
                         hilfe);
    };
    cmdVermoegen_ = knopf("cmdVermoegen", 60, QStringLiteral(":/views/vermoegen.svg"),
                          QStringLiteral("  Vermögen Jahr für Jahr anzeigen"));
    cmdSteuern_ = knopf("cmdSteuern", 600, QStringLiteral(":/views/steuer.svg"),
                        QStringLiteral("  Steuereinnahmen Jahr für Jahr anzeigen"));
    // A button group is exclusive by default: checking one kind releases the other, so nothing has
    // to uncheck a button by hand.
    auto* arten = new QButtonGroup(this);
    for (QToolButton* b : {cmdVermoegen_, cmdSteuern_}) {
        b->setCheckable(true);
        b->setStyleSheet(QStringLiteral(
            "QToolButton:checked { background-color: #808080; border: 2px inset #404040; }"));
        arten->addButton(b);
    }
    // setChecked does not emit clicked, so neither this line nor the one in ArtWaehlen sets off
    // the handlers connected here.
    cmdVermoegen_->setChecked(true);
    connect(cmdVermoegen_, &QToolButton::clicked, this, [this] { ArtWaehlen(Art::Vermoegen); });
    connect(cmdSteuern_, &QToolButton::clicked, this, [this] { ArtWaehlen(Art::Steuer); });
    auto* drucken = knopf("cmdDrucken", 1260, QStringLiteral(":/views/drucken.svg"),
                          QStringLiteral("  Diagramm drucken oder als PDF-Datei speichern"));
    auto* kopieren = knopf("cmdKopieren", 1800, QStringLiteral(":/files/kopieren.svg"),
                           QStringLiteral("  Diagramm als Bild in die Zwischenablage kopieren"));
    auto* ende = knopf("cmdEnde", 2340, QStringLiteral(":/views/ende.svg"),
                       QStringLiteral("  Diagramm ausblenden"));
    connect(drucken, &QToolButton::clicked, this, &frmDiagramm::cmdDrucken_Click);
    connect(kopieren, &QToolButton::clicked, this, &frmDiagramm::cmdKopieren_Click);
    connect(ende, &QToolButton::clicked, this, &frmDiagramm::cmdEnde_Click);
    // Without a chart there is nothing to print or copy; closing the window stays possible.
    for (QToolButton* b : {drucken, kopieren})
        b->setEnabled(flaeche_ != nullptr);

    // The copy shortcut works while the focus is in this window or one of its children, so other
    // windows can have a copy command of their own. The action stays enabled without a chart,
    // which is why cmdKopieren_Click checks for one itself.
    auto* kopie = new QAction(this);
    kopie->setShortcut(QKeySequence::Copy);
    kopie->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(kopie, &QAction::triggered, this, &frmDiagramm::cmdKopieren_Click);
    addAction(kopie);
    // Lets the window take the focus by click or Tab, which the shortcut above depends on.
    setFocusPolicy(Qt::StrongFocus);

    // The chart follows every change of the game and the board's year.
    connect(&a_.sitzung(), &Spielsitzung::geaendert, this, &frmDiagramm::Fuellen);
    connect(&a_.sitzung(), &Spielsitzung::auswahlGeaendert, this, &frmDiagramm::Fuellen);
    resize(Breite, Hoehe);
    // Has to come last, when the widget exists; the signals only report later changes, so the
    // first filling is done here.
    Fuellen();
}

// A screen reader gets the chart's title as its name and every line's
// figures as its description: "Rote Füchse: 1500 100 Taler, …, Ende 2.720 Taler".
QString frmDiagramm::Beschreibung(const Diagrammdaten& d) {
    QStringList linien;
    for (const Diagrammlinie& l : d.linien) {
        QStringList punkte;
        for (const QPointF& p : l.punkte) {
            // The end point is recognised by its address, not its value. That works because p is a
            // reference into l.punkte; with a copy in the loop no point would ever be called
            // "Ende".
            const bool ende = l.mitEnde && &p == &l.punkte.back();
            // The x values are whole years, so the cast loses nothing; a fraction in y would be
            // cut off, not rounded.
            punkte << (ende ? QStringLiteral("Ende")
                            : QString::number(Kalenderjahr(static_cast<int>(p.x())))) +
                          QLatin1Char(' ') + ZahlText(static_cast<int>(p.y())) + QLatin1Char(' ') +
                          d.einheit;
        }
        linien << l.name + QStringLiteral(": ") + punkte.join(QStringLiteral(", "));
    }
    return linien.join(QStringLiteral("; "));
}

// The chart and its accessible text come from the same data in one go, so a screen reader hears
// the figures that are drawn.
void frmDiagramm::Fuellen() {
    if (!flaeche_) return;
    const Diagrammdaten d = Daten(a_.spiel(), art_);
    flaeche_->Zeigen(d);
    flaeche_->setAccessibleName(d.titel);
    flaeche_->setAccessibleDescription(Beschreibung(d));
}

void frmDiagramm::ArtWaehlen(Art art) {
    // Set before Fuellen, which reads it to choose the data. The button is checked here as well,
    // so that it is right even when the call does not come from a click.
    art_ = art;
    (art == Art::Vermoegen ? cmdVermoegen_ : cmdSteuern_)->setChecked(true);
    Fuellen();
}

void frmDiagramm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Only the first showing places the window; after hiding and showing it again it stays where
    // the user moved it.
    if (platziert_) return;
    platziert_ = true;
    // Beside the board, below the winners' list's place.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // The wanted size is that of the content, so the frame is added as the difference of the
        // two present sizes: a subwindow of 728 x 490 around a content of 720 x 460 adds 8 x 30.
        sub->resize(QSize(Breite, Hoehe) + sub->size() - size());
        const QMdiArea* mdi = sub->mdiArea();
        // Without an area the size is set so large that the limits below hardly matter.
        const QSize flaeche = mdi ? mdi->viewport()->size() : QSize(4000, 4000);
        // The inner min keeps the right edge inside the area, the outer max the left one: in an
        // area 600 wide a window of 728 would get -128 and is put at 0 instead. The height below
        // goes the same way.
        const int links = std::max(0, std::min(Twips(9345) + 4, flaeche.width() - sub->width()));
        const int oben = std::max(0, std::min(300, flaeche.height() - sub->height()));
        sub->move(links, oben);
    }
}

QImage frmDiagramm::Bild(QSize groesse) {
    QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the fill is needed even when the chart covers the
    // whole picture; without a chart a white picture results.
    bild.fill(Qt::white);
    if (flaeche_) {
        // The painter lives in this block so that it has finished before the picture is returned.
        QPainter p(&bild);
        flaeche_->Malen(p, QRectF(QPointF(0, 0), QSizeF(groesse)));
    }
    return bild;
}

void frmDiagramm::cmdKopieren_Click() {
    if (!flaeche_) return;
    // Drawn anew at twice the size on screen rather than grabbed from it: a chart of 700 x 400
    // gives a sharp picture of 1400 x 800.
    QApplication::clipboard()->setImage(Bild(flaeche_->size() * 2));
}

void frmDiagramm::cmdEnde_Click() {
    FensterSchliessen(this);
}

void frmDiagramm::cmdDrucken_Click() {
    if (!flaeche_) return;
    // The print service calls the lambda with the printer to draw on; its false result means that
    // the page did not come about.
    a_.druckdienst().Drucken(
        Programmtitel + QStringLiteral(" - Diagramm"), [this](QPrinter& p) { return Drucken(p); },
        QStringLiteral("Das Diagramm konnte nicht gedruckt werden."), QPageLayout::Landscape);
}

bool frmDiagramm::Drucken(QPrinter& drucker) {
    if (!flaeche_) return false;
    QPainter p;
    if (!p.begin(&drucker)) return false;
    // The printable area in the printer's own pixels. Only its width and height are used below, as
    // the painter's origin already lies at its corner.
    const QRectF seite = drucker.pageLayout().paintRectPixels(drucker.logicalDpiX());
    const Spiel& s = a_.spiel();
    p.setFont(Programmschrift(14, true));
    // Measured for the printer, not the screen: 14 points are about 19 pixels at 96 dpi but about
    // 233 at 1200 dpi, and with screen metrics the chart would run into the heading.
    const QFontMetricsF fm(p.font(), &drucker);
    p.drawText(QRectF(0, 0, seite.width(), fm.height()), Qt::AlignLeft,
               Programmtitel +
                   QStringLiteral(" - Diagramm, Spieljahre %1 bis %2, gedruckt am %3")
                       .arg(1501)
                       .arg(Kalenderjahr(s.AnzJahre))
                       .arg(a_.plattform().datum().toString(QStringLiteral("dd.MM.yyyy"))));
    // One line for the heading and half a line of space. With a line height of 200 on a page 6000
    // high, the chart starts at 300 and is 5700 high.
    const double oben = fm.height() * 1.5;
    flaeche_->Malen(p, QRectF(0, oben, seite.width(), seite.height() - oben));
    // Ended by hand instead of by the destructor, so that the caller gets the result.
    return p.end();
}

} // namespace varlo::ui
