/*
 * Runs a table window: a grid in a panel above a toolbar docked to the bottom edge, laid out anew
 * on resizing. The first showing calls Oeffnen; after that, signals of the game session call
 * Nachfuehren to keep the table current. Positions, sizes and object names come from the Aufbau
 * given to the constructor, so windows of different shape share this code. For printing, modell,
 * druckkopf and druckbildVon supply the content, and the print service gets the drawing as a
 * callback.
 */
#include "auswertung.h"

#include "persistence/pfad.h"

#include "ansicht.h"
#include "drucken.h"
#include "raster.h"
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

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QToolButton>

namespace varlo::ui {

namespace {

// The buttons end at 60 + 375 = 435 twips, which leaves the same 60 below them in the 495 high
// toolbar as above.
constexpr int Toolbarhoehe = 495, Toolbarlinie = 15, Knopfoben = 60, Knopfhoehe = 375;
constexpr unsigned Hellgelb = 0x0080FFFF, Grau = 0x00C0C0C0;
// Toolbar, the pictures' row and three years still show (twips, with the frame).
constexpr int Mindesthoehe = 2400;

} // namespace

Auswertung::Auswertung(Anwendung& anwendung, const Aufbau& aufbau, QWidget* parent)
    : QWidget(parent), a_(anwendung), aufbau_(aufbau) {
    setFont(Programmschrift(8.25, false));
    setWindowIcon(Bild(QStringLiteral(":/views/tabelle.svg")));
    HilfeSetzen(this, QStringLiteral("  "));

    pnlTabelle_ = new Panel3D(this);
    pnlTabelle_->setObjectName(QString::fromLatin1(aufbau.panel));
    pnlTabelle_->setHintergrund(Farbe(Hellgelb));
    pnlTabelle_->setRand(Panel3D::Rand::Flach);
    grd_ = new Raster(pnlTabelle_);
    grd_->setObjectName(QString::fromLatin1(aufbau.raster));
    // A screen reader names the grid by what the window's caption says it shows.
    grd_->setAccessibleName(QStringLiteral("Tabelle"));
    // The grid is called "Tabelle" until the window's title first changes, then takes over each
    // new title.
    connect(this, &QWidget::windowTitleChanged, grd_, &QWidget::setAccessibleName);

    picToolbar_ = new QWidget(this);
    picToolbar_->setObjectName(QStringLiteral("picToolbar"));
    picToolbar_->setAutoFillBackground(true);
    QPalette pal = picToolbar_->palette();
    pal.setColor(QPalette::Window, Qt::black);
    picToolbar_->setPalette(pal);

    pnlToolbar_ = new Panel3D(this);
    pnlToolbar_->setObjectName(QStringLiteral("pnlToolbar"));
    pnlToolbar_->setHintergrund(Farbe(Grau));

    auto knopf = [&](const char* name, int links, const QString& bild, const QString& hilfe) {
        return Bildknopf(pnlToolbar_, QString::fromLatin1(name),
                         QRect(links, Knopfoben, aufbau.knopfbreite, Knopfhoehe), bild, hilfe);
    };
    cmdDruckeForm_ =
        knopf("cmdDruckeForm", aufbau.druckLinks, QStringLiteral(":/views/drucken.svg"),
              QStringLiteral("  Tabelle drucken oder als PDF-Datei speichern"));
    cmdTabelle_ = knopf("cmdTabelle", aufbau.tabelleLinks, QStringLiteral(":/views/neu.svg"),
                        QStringLiteral("  Tabelle ausblenden und neu anzeigen"));
    cmdEnde_ =
        knopf("cmdEnde", aufbau.endeLinks, QStringLiteral(":/views/ende.svg"), aufbau.hilfeEnde);
    // The help picture of the board, so that help looks alike everywhere.
    cmdHilfe_ = knopf("cmdHilfe", aufbau.hilfeLinks, QStringLiteral(":/board/frage.svg"),
                      aufbau.hilfeHilfe);
    cmdHilfe_->setProperty("hilfekontext", 601);
    connect(cmdHilfe_, &QToolButton::clicked, this, [this] { a_.HilfeFensterZeigen(601); });
    connect(cmdDruckeForm_, &QToolButton::clicked, this, &Auswertung::cmdDruckeForm_Click);
    connect(cmdTabelle_, &QToolButton::clicked, this, &Auswertung::cmdTabelle_Click);
    connect(cmdEnde_, &QToolButton::clicked, this, &Auswertung::cmdEnde_Click);

    // Comes after the children are built, because resizeEvent uses the grid, both toolbar widgets
    // and the buttons without checking them.
    FenstergroesseSetzen(this, aufbau.breite, aufbau.hoehe);

    // Open windows follow the game: every change, undo and opened file, and
    // every other year or group on the board (the shown year's figures are
    // recomputed for it).
    const auto folgen = [this] {
        // Signals before the first showing are ignored: Oeffnen sets the window up then.
        if (geoeffnet_) Nachfuehren();
    };
    connect(&a_.sitzung(), &Spielsitzung::geaendert, this, folgen);
    connect(&a_.sitzung(), &Spielsitzung::gesichert, this, folgen);
    connect(&a_.sitzung(), &Spielsitzung::auswahlGeaendert, this, folgen);
}

void Auswertung::NeuEinrichten(const std::function<void()>& einrichten) {
    // The grid's state has to be taken before einrichten rebuilds the grid, and put back only once
    // the new layout stands.
    const Raster::Stand stand = grd_->StandMerken();
    einrichten();
    grd_->StandSetzen(stand);
}

QSize Auswertung::minimumSizeHint() const {
    // At the minimum height of 2400 twips, resizeEvent gives the grid 2400 - 1095 = 1305 twips.
    return Innengroesse(aufbau_.mindestbreite, Mindesthoehe);
}

void Auswertung::KopfbilderAnlegen(const char* name, int anzahl,
                                   const std::function<QString(int)>& bild, int oben) {
    // Kept for KopfbilderPlatzieren, which sets the positions; here the pictures only get their
    // size.
    kopfbildOben_ = oben;
    for (int j = 1; j <= anzahl; ++j) {
        auto* l = new QLabel(grd_->kopfflaeche());
        l->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(j));
        l->setPixmap(Bild(bild(j)).pixmap(20, 20));
        l->resize(20, 20);
        // Clicks on a picture go through to the header beneath it.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        kopfbilder_.push_back(l);
    }
}

void Auswertung::KopfbilderPlatzieren(int sichtbar) {
    for (int j = 1; j <= static_cast<int>(kopfbilder_.size()); ++j) {
        QLabel* l = kopfbilder_[static_cast<std::size_t>(j - 1)];
        l->setVisible(j <= sichtbar);
        // Picture j belongs to header cell j + 1, so picture 1 sits in cell 2. The + 1 evens out
        // the rounding of center(): in a cell from x = 100, 50 wide, the centre is 124 and the
        // picture starts at 115, with 15 pixels free on both sides.
        const QRect zelle = grd_->kopfZelle(j + 1);
        l->move(zelle.center().x() - l->width() / 2 + 1, zelle.top() + Twips(kopfbildOben_));
    }
}

void Auswertung::Platzieren() {
    FensterVerschieben(this, 0, 0);
    FenstergroesseSetzen(this, aufbau_.breite, aufbau_.hoehe);
}

void Auswertung::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (geoeffnet_) return;
    // Set before Oeffnen, so that a show event arising during the opening cannot start it a second
    // time. Later showings leave the table as it is.
    geoeffnet_ = true;
    Oeffnen();
}

void Auswertung::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The toolbar is docked to the bottom edge whatever the size.
    pnlToolbar_->setGeometry(0, height() - Twips(Toolbarhoehe), width(), Twips(Toolbarhoehe));
    picToolbar_->setGeometry(0, pnlToolbar_->y() - Twips(Toolbarlinie), width(),
                             Twips(Toolbarlinie));

    const QSize f = Fenstergroesse(this);
    // In a window this small the grid and the buttons keep their last geometry; the toolbar has
    // already been docked.
    if (f.width() <= 1000 || f.height() <= 1000) return;
    if (f.width() < aufbau_.mindestbreite) {
        // The wider size brings another resize event, which does the rest of the layout; this call
        // therefore ends here. The height stays as it was.
        FenstergroesseSetzen(this, aufbau_.mindestbreite, f.height());
        return;
    }
    // For 6000 x 4000 twips the panel is 5730 x 2935 and the grid 5700 x 2905, so the panel shows
    // 15 twips around the grid on each side.
    pnlTabelle_->setGeometry(TwipsRechteck(60, 60, f.width() - 270, f.height() - 1065));
    grd_->setGeometry(TwipsRechteck(15, 15, f.width() - 300, f.height() - 1095));
    // These three keep their distance from the right edge, 540 twips apart; without the option
    // they stay where the constructor put them.
    if (aufbau_.rechteKnoepfe) {
        cmdTabelle_->move(Twips(f.width() - 1830), cmdTabelle_->y());
        cmdEnde_->move(Twips(f.width() - 1290), cmdEnde_->y());
        cmdHilfe_->move(Twips(f.width() - 750), cmdHilfe_->y());
    }
}

void Auswertung::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        // popup returns at once, so the click is finished while the menu is still open. The right
        // click is accepted even without a menu and does not reach the parent.
        if (Kontextmenue) Kontextmenue->popup(e->globalPosition().toPoint());
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}

void Auswertung::cmdDruckeForm_Click() {
    a_.druckdienst().Drucken(
        Programmtitel + QStringLiteral(" - ") + windowTitle(),
        [this](QPrinter& p) { return Drucken(p); },
        QStringLiteral("Die Tabelle konnte nicht gedruckt werden."));
}

bool Auswertung::Drucken(QPrinter& drucker) {
    return RasterDrucken(drucker, modell(), Programmtitel + QStringLiteral(" - ") + windowTitle(),
                         druckkopf(), [this](int c) { return druckbildVon(c); });
}

QStringList Auswertung::Kopfzeilen(const QString& erste, int jahre) const {
    // A game without a file name is printed as "Spiel ohne Namen". The years run from year 0
    // through year jahre, both included.
    const std::string& datei = a_.werte().Dateiname;
    return {erste, QStringLiteral("Jahre %1 bis %2").arg(Kalenderjahr(0)).arg(Kalenderjahr(jahre)),
            datei.empty() ? QStringLiteral("Spiel ohne Namen")
                          : QStringLiteral("Spiel ") + QString::fromStdString(Dateititel(datei)),
            QStringLiteral("gedruckt am ") +
                a_.plattform().datum().toString(QStringLiteral("dd.MM.yyyy"))};
}

void Auswertung::cmdTabelle_Click() {
    // Goes through the full opening again, not the Nachfuehren that follows changes of the game.
    Oeffnen();
}

void Auswertung::cmdEnde_Click() {
    FensterSchliessen(this);
}

} // namespace varlo::ui
