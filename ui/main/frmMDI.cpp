#include "frmMDI.h"

#include "anordnung.h"
#include "frmHilfe.h"
#include "frmMeldung.h"
#include "menue.h"
#include "statusleiste.h"
#include "ui/board/frmSpiel.h"
#include "ui/common/farbe.h"
#include "ui/common/geometrie.h"
#include "ui/common/hilfe.h"
#include "ui/common/panel3d.h"
#include "ui/common/verlauf.h"
#include "ui/files/dateibefehle.h"
#include "ui/platform/plattform.h"
#include "ui/room/frmGruppenseiten.h"
#include "ui/room/frmPublikum.h"
#include "ui/room/gruppenblaetter.h"
#include "ui/room/gruppenseiten.h"
#include "ui/room/vorfuehrung.h"
#include "ui/views/frmTurnier.h"
#include "vorfuehrungsmenue.h"
#include "wiederherstellung.h"

#include "model/spieluhr.h"
#include "persistence/hilfe.h"
#include "persistence/pfad.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace varlo::ui {

namespace {

constexpr int ToolbarHoehe = 495;
// The steps of the board's size, in per cent.
constexpr int Groessenschritt = 25;
constexpr int ZweiteReihe = 540;

struct Knopf {
    // Becomes the object name, by which ToolbarAufbauen finds the button again to connect it.
    const char* name;
    // Left edge in twips.
    int links;
    const char* bild; // picture in resources/main, null for the hidden buttons
    // Help text in UTF-8 handed to HilfeSetzen; null together with bild, since hidden buttons are
    // skipped before it is read.
    const char* hilfe;
};

// The toolbar row; hidden buttons keep their gaps.
constexpr Knopf Knoepfe_[] = {
    {"cmdDatei_0", 60, "neu", "  Neues Spiel beginnen"},
    {"cmdDatei_1", 540, "oeffnen", "  vorhandenes Spiel laden"},
    {"cmdDatei_2", 1080, "speichern_unter",
     "  Spiel unter neuem Namen speichern (Speichern unter)"},
    {"cmdDatei_3", 1560, "speichern", "  Spiel speichern"},
    {"cmdDatei_4", 2100, nullptr, nullptr},
    {"cmdVorgaben_2", 2700, "vorgaben", "  Spielvorgaben eingeben (Parameter)"},
    {"cmdSpiel_0", 3300, "spielplan", "  Spielplan aufrufen"},
    {"cmdTabelle_1", 3840, "berechnungen", "  Berechnungen überprüfen"},
    {"cmdTabelle_2", 4320, "vermoegen", "  Vermögen überprüfen"},
    {"cmdTabelle_3", 4800, nullptr, nullptr},
    {"cmdZeigen_0", 5400, nullptr, nullptr},
    {"cmdZeigen_1", 5940, "diagramm", "  Auswertungsdiagramm anzeigen"},
    {"cmdZeigen_4", 6480, nullptr, nullptr},
    {"cmdAllgemein_0", 7950, "info", "  Copyright-Box einblenden"},
    {"cmdAllgemein_1", 8490, "hilfetafeln", "  Hilfetafeln aufrufen"},
    {"cmdAllgemein_2", 9030, "beenden", "  >VARLO< beenden"},
};

// The second row lies below the toolbar's height: never seen, no actions.
constexpr const char* ZweiteReiheNamen[] = {
    "cmdDateiX_0",   "cmdDateiX_1",     "cmdDateiX_2",     "cmdDateiX_3",
    "cmdTabelleX_0", "cmdTabelleX_1",   "cmdTabelleX_2",   "cmdZeigenX_0",
    "cmdZeigenX_1",  "cmdAllgemeinX_0", "cmdAllgemeinX_1",
};

// Makes a button at a place given in twips, owned by `eltern`. It takes no focus, so after a click
// the keyboard stays in the control the user was in, and hilfeBezug still finds that control.
QToolButton* Knopfmachen(QWidget* eltern, const char* name, int links, int oben) {
    auto* b = new QToolButton(eltern);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(TwipsRechteck(links, oben, 495, 375));
    b->setIconSize(QSize(20, 20));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// Needs an existing QApplication, because the icon is drawn into a pixmap. The scale is fixed at 1
// here as there is no window yet to ask; the constructor below draws its own icon at the window's
// real pixel ratio.
void ProgrammBenennen() {
    QApplication::setApplicationName(QStringLiteral("varlo"));
    QApplication::setDesktopFileName(QStringLiteral("varlo"));
    QApplication::setWindowIcon(
        QIcon(BildAusSvg(QStringLiteral(":/main/varlo.svg"), QSize(32, 32), 1)));
}

frmMDI::frmMDI(Plattform& plattform, QWidget* parent) : QMainWindow(parent), plattform_(plattform) {
    setObjectName(QStringLiteral("frmMDI"));
    setWindowIcon(
        QIcon(BildAusSvg(QStringLiteral(":/main/varlo.svg"), QSize(32, 32), devicePixelRatioF())));

    auto* mitte = new QWidget(this);
    auto* spalte = new QVBoxLayout(mitte);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    Toolbar_ = new Panel3D(mitte);
    Toolbar_->setObjectName(QStringLiteral("Toolbar"));
    Toolbar_->setRand(Panel3D::Rand::Erhaben);
    HilfeSetzen(Toolbar_, QStringLiteral("  "));
    mdi_ = new QMdiArea(mitte);
    mdi_->setObjectName(QStringLiteral("mdi"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Picture1_ = new QWidget(mitte);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->setFixedHeight(Twips(15));
    Picture1_->setAutoFillBackground(true);
    QPalette linie = Picture1_->palette();
    linie.setColor(QPalette::Window, Farbe(0x00808080));
    Picture1_->setPalette(linie);
    pnlHilfe_ = new Statusleiste(mitte);
    spalte->addWidget(Toolbar_);
    spalte->addWidget(mdi_, 1);
    spalte->addWidget(Picture1_);
    spalte->addWidget(pnlHilfe_);
    setCentralWidget(mitte);

    fabrik_ = std::make_unique<Fensterfabrik>(*this, *this, *mdi_);
    druck_ = std::make_unique<Druck>(*this, *this, *fabrik_);
    fabrik_->VorDemNeuenSpiel = [this] {
        return sitzung_.werte().Geaendert != 1 || befehle().AenderungenSichern() != 1;
    };
    fabrik_->SpielWaehlen = [this] { return befehle().SpielWaehlen(); };
    fabrik_->DateiWaehlen = [this](const QString& titel, bool speichern, const QString& typ) {
        return befehle().DateiWaehlen(titel, speichern, typ);
    };
    fabrik_->GruppenseitenEinrichten = [this](frmGruppenseiten& f) {
        f.setAdresse(einstellungen_.seitenAdresse(), einstellungen_.seitenPort());
        connect(&f, &frmGruppenseiten::einstellungGeaendert, this,
                [this, &f] { einstellungen_.setSeitenOrt(f.adresse(), f.port()); });
    };
    fabrik_->TurnierEinrichten = [this](frmTurnier& f) {
        f.setTische(einstellungen_.turniertische());
        connect(&f, &frmTurnier::tischeGeaendert, this,
                [this, &f] { einstellungen_.setTurniertische(f.tische()); });
        // The ranking for the room: the audience window's "Turnierstand" and
        // the public page, which keep its last figures when the window closes.
        connect(&f, &frmTurnier::ranglisteGeaendert, this,
                [this, &f] { fabrik_->vorfuehrung().setTurnierstand(f.saalzeilen()); });
        fabrik_->vorfuehrung().setTurnierstand(f.saalzeilen());
    };
    ToolbarAufbauen();
    MenueAufbauen();
    fabrik_->Kontextmenue = mDatei_;
    filter_.Hilfe = [this](QWidget* w) {
        HilfeFensterZeigen(HilfeindexFuer(w ? w : hilfeBezug()));
    };
    filter_.Meldung = [this] { return meldung_.data(); };
    filter_.Hilfezeile = [this](const QString& text) { HilfeZeigen(text); };
    Laden();
}

frmMDI::~frmMDI() {
    qApp->removeEventFilter(&filter_);
    // No window waits for a message any more.
    for (frmMeldung* m : findChildren<frmMeldung*>())
        m->disconnect(this);
    MeldungSchliessen();
}

void frmMDI::WartendeFensterZeigen() {
    // A message that replaced the one closed keeps them waiting.
    if (meldung_ && meldung_->isVisible()) return;
    const std::vector<Fenster> wartend = std::exchange(wartendeFenster_, {});
    for (Fenster f : wartend)
        FensterZeigen(f);
}

// Program start: game, toolbar, menus, the board, the status bar, then the
// other first windows.
void frmMDI::Laden() {
    connect(&sitzung_, &Spielsitzung::meldung, this, &frmMDI::MeldungZeigen);
    // The recent files and the options are in the menus.
    // A save under a new name takes the name before it writes: the caption
    // follows the file name.
    connect(&sitzung_, &Spielsitzung::werteGeaendert, this, [this](Programmwert w) {
        if (w == Programmwert::Dateiliste || w == Programmwert::Optionen) MenueAktualisieren();
        if (w == Programmwert::Dateiname) TitelNachziehen();
    });
    // The caption names the file a save writes: after open, save-as, restore,
    // undo and a new game alike.
    connect(&sitzung_, &Spielsitzung::geaendert, this, &frmMDI::TitelNachziehen);
    connect(&sitzung_, &Spielsitzung::gesichert, this, &frmMDI::TitelNachziehen);
    // A correction of an earlier year: the status line says where its reason goes.
    connect(&sitzung_, &Spielsitzung::korrigiert, this, &frmMDI::HilfeZeigen);
    Toolbar_->setHintergrund(Farbe(0x00C0C0C0));
    pnlHilfe_->setHintergrund(Farbe(0x00C0C0C0));
    Toolbar_->setFixedHeight(Twips(ToolbarHoehe));
    MenueAktualisieren();
    eintrag(Befehl::Option, 3)->setChecked(false);
    // The parameters dialog lives hidden from the start. Nothing reaches it
    // before the main window is painted: it is made right after the first
    // paint, or earlier when something asks for it.
    fabrik_->VorgabenVormerken();
    NachErstemBild([this] { OffenesFenster(Fenster::Vorgaben); });
    FensterZeigen(Fenster::Spiel);
    // The status bar's fields measure their text: after the board, which is
    // built meanwhile when the font database is still being filled.
    StatusAnzeigen();
    sitzung_.verlauf().Anschliessen(eintrag(Befehl::Rueckgaengig), eintrag(Befehl::Wiederholen));

    // The look and the story's pace are kept as they change.
    connect(&fabrik_->vorfuehrung(), &Vorfuehrung::geaendert, this,
            [this] { einstellungen_.Vormerken(); });
    // Another screen set-up has a choice of its own.
    connect(qApp, &QGuiApplication::screenAdded, this, &frmMDI::PublikumVorneAnwenden);
    connect(qApp, &QGuiApplication::screenRemoved, this, &frmMDI::PublikumVorneAnwenden);
    connect(&Timer1_, &QTimer::timeout, this, &frmMDI::Timer1_Timer);
    Timer1_.start(2000);
}

void frmMDI::ToolbarAufbauen() {
    for (const Knopf& k : Knoepfe_) {
        QToolButton* b = Knopfmachen(Toolbar_, k.name, k.links, 60);
        if (!k.bild) {
            b->hide();
            continue;
        }
        b->setIcon(QIcon(BildAusSvg(QStringLiteral(":/main/%1.svg").arg(QLatin1String(k.bild)),
                                    QSize(20, 20), devicePixelRatioF())));
        HilfeSetzen(b, QString::fromUtf8(k.hilfe));
    }
    int links = 60;
    for (const char* name : ZweiteReiheNamen) {
        // Hidden as well: a screen reader would list them, nameless and idle.
        Knopfmachen(Toolbar_, name, links, ZweiteReihe)->hide();
        links += 540;
    }

    auto knopf = [this](const char* name) {
        return Toolbar_->findChild<QToolButton*>(QLatin1String(name));
    };
    // The toolbar's buttons take no focus, so a typed run at the board would
    // go on through their commands (a save, an open) and report its change
    // after them: it ends as soon as a button is pressed.
    for (auto* b : Toolbar_->findChildren<QToolButton*>())
        connect(b, &QToolButton::pressed, this, [this] { fabrik_->TippenBeenden(); });
    for (int i = 0; i <= 3; ++i)
        connect(knopf(QStringLiteral("cmdDatei_%1").arg(i).toLatin1().constData()),
                &QToolButton::clicked, this, [this, i] { cmdDatei_Click(i); });
    const std::pair<const char*, Fenster> fenster[] = {
        {"cmdVorgaben_2", Fenster::Vorgaben}, {"cmdSpiel_0", Fenster::Spiel},
        {"cmdTabelle_1", Fenster::Tabelle},   {"cmdTabelle_2", Fenster::TabelleV},
        {"cmdZeigen_1", Fenster::Besitz},     {"cmdAllgemein_0", Fenster::Info},
    };
    for (const auto& [name, f] : fenster)
        connect(knopf(name), &QToolButton::clicked, this, [this, f = f] { FensterZeigen(f); });
    connect(knopf("cmdAllgemein_1"), &QToolButton::clicked, this,
            [this] { HilfeFensterZeigen(HilfeInhalt); });
    connect(knopf("cmdAllgemein_2"), &QToolButton::clicked, this, &QWidget::close);
}

void frmMDI::MenueAufbauen() {
    QMenu* stufe[4] = {};
    auto einhaengen = [&](int ebene, QAction* a) {
        if (ebene == 0)
            menuBar()->addAction(a);
        else
            stufe[ebene - 1]->addAction(a);
    };
    const auto tabelle = Menuetabelle();
    for (size_t i = 0; i < tabelle.size(); ++i) {
        const Menuepunkt& m = tabelle[i];
        const bool hatUnterpunkte = i + 1 < tabelle.size() && tabelle[i + 1].ebene > m.ebene;
        QAction* a = nullptr;
        if (!m.text) {
            a = stufe[m.ebene - 1]->addSeparator();
        } else if (hatUnterpunkte) {
            auto* menue = new QMenu(QString::fromUtf8(m.text), this);
            menue->setObjectName(QLatin1String(m.name));
            stufe[m.ebene] = menue;
            a = menue->menuAction();
            einhaengen(m.ebene, a);
        } else {
            a = new QAction(QString::fromUtf8(m.text), this);
            if (m.taste) {
                a->setShortcut(QKeySequence(QLatin1String(m.taste)));
                // From every window of the program: the help window and the
                // audience window are windows of their own.
                a->setShortcutContext(Qt::ApplicationShortcut);
            }
            einhaengen(m.ebene, a);
        }
        a->setObjectName(QLatin1String(m.name));
        a->setEnabled(!(m.art & Menuepunkt::Aus));
        a->setVisible(!(m.art & Menuepunkt::Versteckt));
        if (m.art & (Menuepunkt::Haken | Menuepunkt::Angehakt)) {
            a->setCheckable(true);
            a->setChecked(m.art & Menuepunkt::Angehakt);
        }
        if (m.befehl != Befehl::Keiner) eintraege_.emplace(std::pair(m.befehl, m.nummer), a);
    }
    mDatei_ = findChild<QMenu*>(QStringLiteral("mDateiMenue"));
    // The line below "&Ende der Spur" stands also while no recent file is shown.
    mDatei_->setSeparatorsCollapsible(false);
    mFenster_ = findChild<QMenu*>(QStringLiteral("mFensterMenue"));
    connect(mFenster_, &QMenu::aboutToShow, this, &frmMDI::FensterlisteZeigen);

    // The entries that act; a ticked entry's command flips its own tick.
    for (const Menuepunkt& m : tabelle) {
        if (m.befehl == Befehl::Keiner) continue;
        QAction* a = eintrag(m.befehl, m.nummer);
        if (auto handler = Handler(m.befehl, m.nummer, a))
            connect(a, &QAction::triggered, this, [a, handler = std::move(handler)] {
                if (a->isCheckable()) a->setChecked(!a->isChecked());
                handler();
            });
    }
    VorfuehrungsmenueVerbinden(
        fabrik_->vorfuehrung(), [this](Befehl b, int nr) { return eintrag(b, nr); },
        [this] { FensterZeigen(Fenster::Publikum); });
}

QAction* frmMDI::eintrag(Befehl b, int nummer) const {
    return eintraege_.at({b, nummer});
}

std::function<void()> frmMDI::Handler(Befehl b, int nr, QAction* a) {
    switch (b) {
    case Befehl::Keiner:
        return {};
    case Befehl::Neu:
        return [=, this] { cmdDatei_Click(0); };
    case Befehl::Oeffnen:
        return [=, this] { DateiOeffnen(); };
    case Befehl::Speichern:
        return [=, this] { DateiSpeichern(); };
    case Befehl::SpeichernUnter:
        return [=, this] { SpeichernUnter(); };
    case Befehl::BackUp:
        return [=, this] { MenueAktualisieren(); };
    case Befehl::Dateioperation:
        return [=, this] { befehle().Dateioperation(nr); };
    case Befehl::SpezialSpeichern:
        return [=, this] { befehle().SpezialSpeichern(nr); };
    case Befehl::Drucken:
        return [=, this] {
            QMdiSubWindow* sub = mdi_->activeSubWindow();
            druck_->FensterDrucken(sub ? sub->widget() : nullptr);
        };
    case Befehl::Druckerei:
    case Befehl::Druckereinrichtung:
        return [=, this] { druck_->DruckerEinrichten(); };
    case Befehl::SeiteEinrichten:
        return [=, this] { druck_->SeiteEinrichten(); };
    case Befehl::Gruppenblaetter:
        return [=, this] { Gruppenblaetter(*this, gruppenseiten()).Drucken(this); };
    case Befehl::Ende:
        return [=, this] { close(); };
    case Befehl::ZuletztGeoeffnet:
        return [=, this] { befehle().ZuletztGeoeffnet(nr); };
    case Befehl::Vorgaben:
        return [=, this] { mVorgaben_Click(nr); };
    case Befehl::Laufname:
        return [=, this] { FensterZeigen(Fenster::Namen); };
    case Befehl::Rechner:
        return [=, this] { Werkzeug_Click(a, Werkzeug::Rechner); };
    case Befehl::Editor:
        return [=, this] { Werkzeug_Click(a, Werkzeug::Editor); };
    case Befehl::Uhr:
        return [=, this] { Werkzeug_Click(a, Werkzeug::Uhr); };
    case Befehl::Tabellen:
        return [=, this] { FensterZeigen(Fenster::Tabelle); };
    case Befehl::Protokoll:
        return [=, this] { FensterZeigen(Fenster::Protokoll); };
    case Befehl::ProtokollPruefen:
        return [=, this] { mProtokollPruefen_Click(); };
    case Befehl::Begruendung:
        return [=, this] { mBegruendung_Click(); };
    case Befehl::Vergleich:
        return [=, this] { FensterZeigen(Fenster::Vergleich); };
    case Befehl::Turnier:
        return [=, this] { FensterZeigen(Fenster::Turnier); };
    case Befehl::Siegerliste:
        return [=, this] { FensterZeigen(Fenster::Siegerliste); };
    case Befehl::Diagramm:
        return [=, this] { FensterZeigen(Fenster::Diagramm); };
    case Befehl::Bemerkungen:
        return [=, this] { FensterZeigen(Fenster::Bemerkung); };
    case Befehl::Statistik:
        return [=, this] { FensterZeigen(Fenster::TabelleV); };
    case Befehl::Startuhr:
        return [=, this] { mStartuhr_Click(); };
    case Befehl::Publikum:
        return [=, this] { PublikumUmschalten(); };
    case Befehl::PublikumVorne:
        return [=, this] {
            Optionen o = optionenJetzt();
            o.PublikumVorne[frmPublikum::Bildschirmaufbau()] = !a->isChecked();
            OptionenSetzen(o);
        };
    case Befehl::Brettgroesse:
        return [=, this] { BrettgroesseSetzen(nr); };
    case Befehl::Groesser:
        return [=, this] { BrettgroesseSetzen(brettgroesse_ + Groessenschritt); };
    case Befehl::Kleiner:
        return [=, this] { BrettgroesseSetzen(brettgroesse_ - Groessenschritt); };
    case Befehl::Normalgroesse:
        return [=, this] { BrettgroesseSetzen(100); };
    case Befehl::Option:
        return [=, this] { mOpti_Click(nr); };
    case Befehl::SchalterZurueck:
        return [=, this] { mSchalterZurueck_Click(); };
    case Befehl::SchmaleSpalten:
        return [=, this] { mSchmaleSpalten_Click(); };
    case Befehl::Nullwerte:
        return [=, this] { mNullwert_Click(); };
    case Befehl::Systemdateidialog:
        return [=, this] {
            Optionen o = optionenJetzt();
            o.Systemdateidialog = !o.Systemdateidialog;
            OptionenSetzen(o);
        };
    case Befehl::EinstellungenLaden:
        return [=, this] { einstellungen_.Laden(); };
    case Befehl::EinstellungenSpeichern:
        return [=, this] { einstellungen_.Speichern(); };
    case Befehl::Gruppenseiten:
        return [=, this] {
            gruppenseiten();
            FensterZeigen(Fenster::Gruppenseiten);
        };
    case Befehl::Fensteranordnung:
        return [=, this] { mFensterSort_Click(nr); };
    case Befehl::Info:
        return [=, this] { FensterZeigen(Fenster::Info); };
    case Befehl::Hilfe:
        return [=, this] { HilfeFensterZeigen(HilfeindexFuer(hilfeBezug())); };
    case Befehl::Hilfeinhalt:
        return [=, this] { HilfeFensterZeigen(HilfeInhalt); };
    case Befehl::Hilfeindex:
        return [=, this] { HilfeIndexZeigen(); };
    // Connected by the undo history and the audience window's story.
    case Befehl::Rueckgaengig:
    case Befehl::Wiederholen:
    case Befehl::Rueckblick:
    case Befehl::RueckblickHalt:
    case Befehl::RueckblickZurueck:
    case Befehl::RueckblickWeiter:
    case Befehl::RueckblickTakt:
    case Befehl::Siegerehrung:
    case Befehl::Aufdecken:
    case Befehl::Verdecken:
    case Befehl::Kontrast:
    case Befehl::Turnierstand:
        return {};
    }
    return {};
}

// ---- Anwendung ----

void frmMDI::MeldungZeigen(int bild, const QString& text, int zahl, const QString& knopf) {
    // A message that replaces another gives the focus back where the first found it.
    const QPointer<QWidget> fokus = meldung_ ? meldung_->fokusVorher() : nullptr;
    MeldungSchliessen();
    // Above a modal window (the file dialog, a box) the message must belong
    // to it, or the modal window would block the message's button. Else it
    // belongs to the window the leader works in, which gets the keyboard back
    // when it closes.
    QWidget* eltern = QApplication::activeModalWidget();
    if (!eltern) eltern = ArbeitsfensterFuerMeldung();
    auto* m = new frmMeldung(
        plattform_, bild, text, zahl, knopf, [this](const QString& index) { HilfeAufrufen(index); },
        eltern);
    if (fokus) m->setFokusVorher(fokus);
    m->setAttribute(Qt::WA_DeleteOnClose);
    // While it is on screen nothing reaches the board or a dialog behind it:
    // every window of the program has the main window above it.
    m->setWindowModality(Qt::WindowModal);
    connect(m, &QObject::destroyed, this, &frmMDI::WartendeFensterZeigen, Qt::QueuedConnection);
    meldung_ = m;
    m->show();
    m->raise();
}

QWidget* frmMDI::ArbeitsfensterFuerMeldung() {
    QWidget* aktiv = QApplication::activeWindow();
    // A message on its way out hands on the window it belonged to.
    if (qobject_cast<frmMeldung*>(aktiv))
        aktiv = aktiv->parentWidget() ? aktiv->parentWidget()->window() : nullptr;
    // Never the room's window: the message would come up on the projector.
    if (aktiv && aktiv->testAttribute(Qt::WA_ShowWithoutActivating)) return this;
    for (QWidget* w = aktiv; w; w = w->parentWidget())
        if (w == this) return aktiv;
    return this;
}

// Closes the open message, if there is one. meldung_ is cleared before close(), so a call that
// comes back here while the message is closing finds nothing to close a second time.
void frmMDI::MeldungSchliessen() {
    if (!meldung_) return;
    frmMeldung* m = meldung_;
    meldung_.clear();
    m->close();
}

// The text found for a help index is shown in the help window.
void frmMDI::HilfeAufrufen(const QString& index) {
    // A text that is not a number becomes index 0.
    HilfeFensterZeigen(index.toInt());
}

void frmMDI::HilfeFensterZeigen(int hilfeindex) {
    // The result is not needed: when the entry or a file is missing, EintragZeigen has shown the
    // message itself.
    hilfe().EintragZeigen(hilfeindex);
}

// What help is asked for: the control with the focus, else the active child
// window of the client area, else the main window itself.
QWidget* frmMDI::hilfeBezug() const {
    // The focus comes first because it names the single control, and HilfeindexFuer climbs from
    // there to the parents; the later steps know only a whole window.
    if (QWidget* w = QApplication::focusWidget()) return w;
    // A window of its own without a focus (the audience window).
    if (QWidget* fenster = QApplication::activeWindow(); fenster && fenster != this) return fenster;
    if (QMdiSubWindow* sub = mdi_->activeSubWindow()) return sub->widget();
    // The cast is needed only because this method is const while its callers take a plain widget
    // pointer.
    return const_cast<frmMDI*>(this);
}

void frmMDI::HilfeIndexZeigen() {
    hilfe().IndexZeigen();
}

void frmMDI::HilfeZeigen(const QString& text) {
    pnlHilfe_->setCaption(text);
}
void frmMDI::FortschrittStart(const QString& text) {
    pnlHilfe_->FortschrittStart(text);
}
void frmMDI::FortschrittSchritt(int n) {
    pnlHilfe_->FortschrittSchritt(n);
}
void frmMDI::FortschrittEnde() {
    pnlHilfe_->FortschrittEnde();
}

void frmMDI::FensterZeigen(Fenster f) {
    // The parameters the program opens after a new game wait for the message
    // on screen: the message is answered first, and an Escape meant for it
    // does not cancel them. (The leader's own commands cannot reach the
    // program while a message holds the keys.)
    if (meldung_ && meldung_->isVisible() && f == Fenster::VorgabenNeuesSpiel) {
        if (std::find(wartendeFenster_.begin(), wartendeFenster_.end(), f) ==
            wartendeFenster_.end())
            wartendeFenster_.push_back(f);
        return;
    }
    if (f == Fenster::Publikum) {
        FensterLaden(f);
        PublikumVorneAnwenden();
        if (auto* p = qobject_cast<frmPublikum*>(OffenesFenster(f))) p->Zeigen();
        return;
    }
    if (f == Fenster::VorgabenNeuesSpiel) {
        FensterZeigen(Fenster::Vorgaben);
        fabrik_->VorgabenFuerNeuesSpiel();
        return;
    }
    QWidget* w = FensterLaden(f);
    if (!w) return;
    // The board at the size the leader chose for it.
    if (auto* brett = qobject_cast<frmSpiel*>(w)) brett->setGroesse(brettgroesse_);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        w->show();
        if (sub->isMinimized())
            sub->showNormal();
        else
            sub->show();
        mdi_->setActiveSubWindow(sub);
        sub->raise();
    } else {
        if (w->isMinimized()) w->showNormal();
        w->show();
        w->raise();
        // A window meant for the room leaves the keyboard where it is.
        if (!w->testAttribute(Qt::WA_ShowWithoutActivating)) w->activateWindow();
    }
}

Gruppenseiten& frmMDI::gruppenseiten() {
    Gruppenseiten& s = fabrik_->seiten();
    if (!seitenVerbunden_) {
        seitenVerbunden_ = true;
        // On or off, and where they really listen, kept at once.
        connect(&s, &Gruppenseiten::zustandGeaendert, this, [this, &s] {
            if (s.an()) einstellungen_.setSeitenOrt(s.adresse(), s.port());
            einstellungen_.setSeitenAn(s.an());
        });
    }
    return s;
}

void frmMDI::SeitenWiederEinschalten() {
    if (!einstellungen_.seitenAn() || gruppenseiten().an()) return;
    QString fehler;
    if (!gruppenseiten().Starten(einstellungen_.seitenAdresse(), einstellungen_.seitenPort(),
                                 fehler))
        HilfeZeigen(QStringLiteral("  Gruppenseiten nicht wieder eingeschaltet: ") + fehler);
}

void frmMDI::PublikumUmschalten() {
    auto* p = qobject_cast<frmPublikum*>(OffenesFenster(Fenster::Publikum));
    if (!p || !p->vorn()) {
        FensterZeigen(Fenster::Publikum);
        return;
    }
    p->Zuruecktreten();
    raise();
    activateWindow();
}

void frmMDI::PublikumVorneAnwenden() {
    const auto it = publikumVorne_.find(frmPublikum::Bildschirmaufbau());
    eintrag(Befehl::PublikumVorne)
        ->setChecked(fabrik_->PublikumVorne(it != publikumVorne_.end() && it->second));
}

void frmMDI::MenueAktualisieren() {
    for (int i = 0; i < 4; ++i) {
        QAction* a = eintrag(Befehl::ZuletztGeoeffnet, i);
        const QString datei = QString::fromStdString(sitzung_.werte().Dateiliste[i]);
        // A "&" in a path is a character, not an access key.
        a->setText(QString(datei).replace(QLatin1Char('&'), QLatin1String("&&")));
        a->setVisible(!datei.isEmpty());
    }
    eintrag(Befehl::BackUp)->setChecked(sitzung_.werte().SicherungAn != 0);
    einstellungen_.Vormerken();
}

void frmMDI::TitelSetzen(const QString& titel) {
    setWindowTitle(titel);
}

void frmMDI::TitelNachziehen() {
    const std::string& datei = sitzung_.werte().Dateiname;
    // "[*]": Qt's marker of a game unlike its file, shown while Geaendert is 1.
    TitelSetzen((datei.empty()
                     ? Hauptfenstertitel
                     : QStringLiteral(" GAVRIN ->  ") + QString::fromStdString(Dateititel(datei))) +
                QStringLiteral("[*]"));
    setWindowModified(sitzung_.werte().Geaendert == 1);
}

// ---- Status bar ----

void frmMDI::StatusAnzeigen() {
    pnlHilfe_->pnlDatum()->setCaption(Datumtext(plattform_.datum()));
    pnlHilfe_->pnlZeit()->setCaption(Uhrzeittext(plattform_.tageszeit()));
    TitelNachziehen();
    SpeicherAnzeigen();
}

void frmMDI::SpeicherAnzeigen() {
    pnlHilfe_->SpeicherZeigen(plattform_.FreierSpeicher());
}

void frmMDI::Timer1_Timer() {
    const double jetzt = plattform_.tageszeit();
    pnlHilfe_->pnlZeit()->setCaption(Uhrzeittext(jetzt, QLatin1Char('.')));
    const double spielzeit =
        sitzung_.werte().Spielbeginn > 0 ? Spielzeit(jetzt, sitzung_.werte().Spielbeginn) : 0;
    pnlHilfe_->pnlTimer()->setCaption(QString::fromStdString(Zeittext(spielzeit)));
}

// ---- Handlers ----

void frmMDI::cmdDatei_Click(int i) {
    // The numbers are those of the cmdDatei buttons. The menu's mDatei_0 shares case 0; its other
    // entries call the file methods directly.
    switch (i) {
    case 0:
        FensterZeigen(Fenster::Staerke);
        break;
    case 1:
        DateiOeffnen();
        break;
    case 2:
        SpeichernUnter();
        break;
    case 3:
        DateiSpeichern();
        break;
    default:
        break;
    }
}

// The numbers come from the names of the menu entries: 0 to 3 arrange, 5 minimises and 6 restores
// all child windows, 7 closes them. There is no 4, and unknown numbers do nothing.
void frmMDI::mFensterSort_Click(int i) {
    switch (i) {
    case 0:
        FensterNebeneinander(*mdi_, true);
        break;
    case 1:
        FensterNebeneinander(*mdi_, false);
        break;
    case 2:
        FensterUeberlappend(*mdi_);
        break;
    case 3:
        SymboleAnordnen(*mdi_);
        break;
    case 7:
        // Every child window, the board too (its toolbar button brings it
        // back); the parameters dialog only when it is on screen, since it
        // lives hidden for the whole run.
        mdi_->closeAllSubWindows();
        // mdi_ reaches only its sub-windows; the windows outside the client area are left to the
        // factory.
        fabrik_->EigeneFensterSchliessen(true);
        break;
    case 5:
    case 6: {
        // From the last loaded window back; the main window is no sub-window.
        const QList<QMdiSubWindow*> liste = mdi_->subWindowList(QMdiArea::CreationOrder);
        for (auto it = liste.rbegin(); it != liste.rend(); ++it) {
            if (i == 5)
                (*it)->showMinimized();
            else
                (*it)->showNormal();
        }
        break;
    }
    default:
        break;
    }
}

// Deleting an action also takes it out of the menu, the separator included, so no old lines
// remain. With no child window the menu gets neither list nor separator.
void frmMDI::FensterlisteZeigen() {
    for (QAction* a : fensterliste_)
        delete a;
    fensterliste_.clear();
    const QList<QMdiSubWindow*> liste = mdi_->subWindowList(QMdiArea::CreationOrder);
    if (liste.isEmpty()) return;
    fensterliste_.append(mFenster_->addSeparator());
    int nr = 1;
    for (QMdiSubWindow* s : liste) {
        // The title is inserted last, so a "%1" inside it stays as it is. The number serves as
        // access key: the first window reads "&1 " and then its title.
        QAction* a = mFenster_->addAction(QStringLiteral("&%1 %2").arg(nr++).arg(s->windowTitle()));
        a->setCheckable(true);
        a->setChecked(s == mdi_->activeSubWindow());
        // The window may be destroyed before its entry is chosen; the guarded pointer is null then
        // and the click does nothing.
        connect(a, &QAction::triggered, this, [this, s = QPointer<QMdiSubWindow>(s)] {
            if (s) {
                if (s->isMinimized()) s->showNormal();
                mdi_->setActiveSubWindow(s);
            }
        });
        fensterliste_.append(a);
    }
}

void frmMDI::mOpti_Click(int i) {
    QAction* a = eintrag(Befehl::Option, i);
    a->setChecked(!a->isChecked());
    if (i == 0)
        Toolbar_->setVisible(!Toolbar_->isVisible());
    else if (i == 2)
        pnlHilfe_->setVisible(!pnlHilfe_->isVisible());
    einstellungen_.Vormerken();
}

void frmMDI::mSchmaleSpalten_Click() {
    QAction* a = eintrag(Befehl::SchmaleSpalten);
    a->setChecked(!a->isChecked());
    sitzung_.setSchmaleSpalten(a->isChecked());
    einstellungen_.Vormerken();
}

void frmMDI::Werkzeug_Click(QAction* eintrag, Werkzeug w) {
    if (plattform_.ProgrammStarten(w)) {
        eintrag->setEnabled(false);
        return;
    }
    static const char* const rollen[] = {"Der Taschenrechner", "Die Uhr", "Der Texteditor"};
    QString text = QStringLiteral("%1 konnte nicht gestartet werden.")
                       .arg(QString::fromUtf8(rollen[static_cast<int>(w)]));
    if (const QString grund = plattform_.startFehler(); !grund.isEmpty())
        text += QStringLiteral("\n\n") + grund;
    plattform_.Nachricht(text, Symbol::Information, Knoepfe::OK, Programmtitel);
}

// Pages of the parameters dialog for Startkapital, Anfangsbesitz,
// Maximalbesitz, Kosten and Steuerhöhe.
void frmMDI::mVorgaben_Click(int i) {
    // Indexed by the entry's number, with place 0 as filler. The menu's order differs from the
    // pages: entry 3 opens page 4, entry 4 page 2 and entry 5 page 3. The check below keeps the
    // index within the array.
    static constexpr int Seiten[] = {0, 0, 1, 4, 2, 3};
    if (i < 1 || i > 5) return;
    // The dialog is shown first, so that it is loaded when its page is chosen.
    FensterZeigen(Fenster::Vorgaben);
    fabrik_->VorgabenSeiteZeigen(Seiten[i]);
}

void frmMDI::mStartuhr_Click() {
    // A clock that runs stops (with its time) and starts anew.
    if (sitzung_.werte().Spielbeginn > 0) sitzung_.UhrGestoppt();
    sitzung_.setSpielbeginn(plattform_.tageszeit());
    sitzung_.UhrGestartet();
}

void frmMDI::mProtokollPruefen_Click() {
    const PruefAntwort a = sitzung_.ProtokollPruefen();
    plattform_.Nachricht(a.text, a.stimmt ? Symbol::Information : Symbol::Ausrufezeichen,
                         Knoepfe::OK, QStringLiteral("Spielprotokoll prüfen"));
}

void frmMDI::mBegruendung_Click() {
    const std::optional<std::uint64_t> nummer = sitzung_.letzteKorrektur();
    const Spielprotokoll& p = sitzung_.protokoll();
    if (!nummer || *nummer < p.weggelassen() || *nummer - p.weggelassen() >= p.anzahl()) {
        HilfeZeigen(QStringLiteral("Keine Korrektur, zu der eine Begründung fehlt."));
        return;
    }
    const Protokolleintrag& e = p.eintrag(static_cast<std::size_t>(*nummer - p.weggelassen()));
    // One line; Escape (or an empty line) leaves the correction without a reason.
    const std::optional<QString> grund =
        plattform_.Eingabe(QStringLiteral("Begründung"),
                           QStringLiteral("Korrektur %1: %2")
                               .arg(Kalenderjahr(e.Jahr))
                               .arg(QString::fromStdString(e.Text)),
                           QString::fromStdString(e.Begruendung));
    if (grund && !grund->trimmed().isEmpty()) sitzung_.KorrekturBegruenden(*grund);
}

void frmMDI::mNullwert_Click() {
    // Takes the way through the whole set of options, so that the tick, the session's value and
    // the windows already open change together.
    Optionen o = optionenJetzt();
    o.Nullwerte = !o.Nullwerte;
    OptionenSetzen(o);
}

void frmMDI::mSchalterZurueck_Click() {
    OptionenSetzen(Optionen{});
    eintrag(Befehl::Option, 1)->setChecked(true);
    eintrag(Befehl::Option, 3)->setChecked(false);
}

Optionen frmMDI::optionenJetzt() const {
    Optionen o;
    o.Toolbar = eintrag(Befehl::Option, 0)->isChecked();
    o.Hilfepaneel = eintrag(Befehl::Option, 2)->isChecked();
    o.SchmaleSpalten = sitzung_.werte().SchmaleSpalten == 1;
    o.Nullwerte = sitzung_.werte().Nullwerte == 1;
    o.BackUp = sitzung_.werte().SicherungAn != 0;
    o.Systemdateidialog = eintrag(Befehl::Systemdateidialog)->isChecked();
    o.VersteckteOrdner = dateibefehle_ && dateibefehle_->versteckteOrdner();
    o.PublikumVorne = publikumVorne_;
    o.PublikumKontrast = fabrik_->vorfuehrung().kontrast();
    o.RueckblickTakt = fabrik_->vorfuehrung().takt();
    o.Brettgroesse = brettgroesse_;
    return o;
}

void frmMDI::OptionenSetzen(const Optionen& o) {
    eintrag(Befehl::Option, 0)->setChecked(o.Toolbar);
    Toolbar_->setVisible(o.Toolbar);
    eintrag(Befehl::Option, 2)->setChecked(o.Hilfepaneel);
    pnlHilfe_->setVisible(o.Hilfepaneel);
    eintrag(Befehl::SchmaleSpalten)->setChecked(o.SchmaleSpalten);
    sitzung_.setSchmaleSpalten(o.SchmaleSpalten);
    eintrag(Befehl::Nullwerte)->setChecked(o.Nullwerte);
    sitzung_.setNullwerte(o.Nullwerte);
    sitzung_.setSicherungAn(o.BackUp);
    eintrag(Befehl::Systemdateidialog)->setChecked(o.Systemdateidialog);
    befehle().setSystemdialog(o.Systemdateidialog);
    befehle().setVersteckteOrdner(o.VersteckteOrdner);
    publikumVorne_ = o.PublikumVorne;
    PublikumVorneAnwenden();
    fabrik_->vorfuehrung().KontrastSetzen(o.PublikumKontrast);
    fabrik_->vorfuehrung().TaktSetzen(o.RueckblickTakt);
    BrettgroesseSetzen(o.Brettgroesse);
    MenueAktualisieren();
}

void frmMDI::BrettgroesseSetzen(int prozent) {
    // On the steps of the menu, inside its range.
    prozent = std::clamp(prozent, frmSpiel::KleinsteGroesse, frmSpiel::GroessteGroesse);
    prozent -= prozent % Groessenschritt;
    brettgroesse_ = prozent;
    for (int p = frmSpiel::KleinsteGroesse; p <= frmSpiel::GroessteGroesse; p += Groessenschritt)
        eintrag(Befehl::Brettgroesse, p)->setChecked(p == prozent);
    eintrag(Befehl::Groesser)->setEnabled(prozent < frmSpiel::GroessteGroesse);
    eintrag(Befehl::Kleiner)->setEnabled(prozent > frmSpiel::KleinsteGroesse);
    if (auto* brett = qobject_cast<frmSpiel*>(OffenesFenster(Fenster::Spiel)))
        brett->setGroesse(prozent);
}

// The question comes before anything is taken down, so a refusal leaves the program running
// unchanged. After that the timer stops, the settings get their closing call while the windows
// still exist, and the message and the separate windows are closed, as they would otherwise
// outlast the main window.
void frmMDI::closeEvent(QCloseEvent* e) {
    if (!BeendenErlaubt()) {
        e->ignore();
        return;
    }
    Timer1_.stop();
    einstellungen_.AmEnde();
    MeldungSchliessen();
    fabrik_->EigeneFensterSchliessen(false);
    e->accept();
}

// The game-file commands and the question before the program ends.
Dateibefehle& frmMDI::befehle() {
    if (!dateibefehle_) {
        dateibefehle_ = std::make_unique<Dateibefehle>(*this, this);
    }
    return *dateibefehle_;
}

void frmMDI::DateiOeffnen() {
    befehle().DateiOeffnen();
}
void frmMDI::SpeichernUnter() {
    befehle().SpeichernUnter();
}
void frmMDI::DateiSpeichern() {
    befehle().DateiSpeichern();
}

bool frmMDI::BeendenErlaubt() {
    fabrik_->TippenBeenden(); // so that the question knows of every change
    return befehle().BeendenErlaubt();
}

} // namespace varlo::ui
