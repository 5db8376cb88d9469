/*
 * Lets the user edit a game's starting figures on tabbed pages and writes them to the game
 * together on OK. The table Seitenvorgaben drives tabs, frames, fields and storage, so most
 * methods loop over pages. OK runs Einlesen, LeeresSpielBestaetigt and Speichern in that order,
 * the last inside one change of the session. FuerNeuesSpielZeigen puts the dialog into a new-game
 * state, in which cancelling also brings back the game before; hiding the window ends that state.
 * The debt option stands apart: it changes the game at the click.
 */
#include "frmVorgaben.h"

#include "bilder.h"
#include "model/jahresrechnung.h"
#include "model/zahlenregel.h"
#include "registerleiste.h"
#include "ui/common/anwendung.h"
#include "ui/common/fenster.h"
#include "ui/common/geometrie.h"
#include "ui/common/hilfe.h"
#include "ui/common/panel3d.h"
#include "ui/common/verlauf.h"
#include "ui/platform/plattform.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

namespace varlo::ui {

namespace {

// The step of the history that begins a new game.
const QString NeuesSpielSchritt = QStringLiteral("Neues Spiel");

// The numbers are positions in Seitenvorgaben, and with it the numbers of the tabs, the frames and
// the first index of felder_. A page moved in the table needs its number here changed as well.
enum Seite {
    SeiteKapital = 0,
    SeiteKaufpreise = 2,
    SeiteMaximalbesitz = 4,
    SeiteLeer5 = 5,
    SeiteLagerkapazitaet = 8,
    SeiteLeer9 = 9,
    SeiteOptionen = 11,
};

// Kinds whose field a page shows, as a bit per kind (bit k for kind k).
constexpr unsigned AlleArten = 0xFFEu;
// Arten({2, 6, 9}) sets bits 2, 6 and 9: 4 + 64 + 512 = 580. Bit 0 stays free because kinds count
// from 1, which is also why AlleArten ends in a zero bit.
constexpr unsigned Arten(std::initializer_list<int> ks) {
    unsigned m = 0;
    for (int k : ks)
        m |= 1u << k;
    return m;
}

struct Seitenvorgabe {
    const char* reiter;
    const char* rahmen;
    const char* feld;             // base name of the fields, null: none
    // A pointer to a member of Spiel, so that one loop can read or write whichever list belongs to
    // the page. Null marks a page whose values live elsewhere (capital, storage capacity) or that
    // has none.
    Liste<int16_t> Spiel::*liste; // the kind list of a kind page
    // On a page with fields, 0 means that no field is hidden, not that all are: the capital page's
    // fields belong to groups and have no kind bits.
    unsigned sichtbar;            // kinds with a visible field
    const char* wort;             // the value in messages
};

// The order is that of the tabs, and the Seite numbers index into it. A page with a list gets a
// field for each kind, even for kinds left out of its visible set.
const Seitenvorgabe Seitenvorgaben[frmVorgaben::Seiten] = {
    {"&Anfangskapital", "Anfangskapital", "txtKapital", nullptr, 0, "Anfangskapital"},
    {"Anfangs&besitz", " Anfangsbesitz an Land, Gebäuden und Korn ", "txtABesitz",
     &Spiel::Anfangsbesitz, AlleArten, "Anfangsbesitz"},
    {"&Kaufpreise", " Kaufpreise für Land, Gebäude und Korn ", "txtKosten", &Spiel::Preis,
     AlleArten, "Kaufpreis"},
    {"&Steuern", " Steuern auf Gebäude ", "txtSteuer", &Spiel::Steuersatz, AlleArten, "Steuer"},
    {"Ma&ximalbesitz", " Maximalbesitz an Land und Gebäuden ", "txtMBesitz", &Spiel::Kauflimit,
     AlleArten, "Maximalbesitz"},
    {" ", "5 Leer", nullptr, nullptr, 0, ""},
    {"&Produktion", " Produktion (Korn) ", "txtKProduktion", &Spiel::Produktionssatz,
     Arten({2, 6, 9}), "Produktion"},
    {"Be&darf", " Bedarf an Ernährungsproduktion (Korn) ", "txtKBedarf", &Spiel::Bedarfssatz,
     Arten({3, 4, 5, 6, 7, 8, 10}), "Bedarf"},
    {"&Lagerkapazität", " Lagerkapazität ", "txtLKapazitaet", nullptr, Arten({ArtLagerhalle}),
     "Lagerkapazität"},
    {" ", "9 Leer", nullptr, nullptr, 0, ""},
    {"&Endabrechnung", " Preise für die Endabrechnung ", "txtEndAb", &Spiel::Endpreis, AlleArten,
     "Endpreis"},
    {"&Optionen ", " Optionen ", nullptr, nullptr, 0, ""},
};

// Layout in twips, from the dialog's design.
constexpr int PanelBreite = 6990, PanelHoehe = 3855;
const QRect TabRechteck = TwipsRechteck(120, 120, 6735, 3135);
// RahmenWeg parks the frames of the pages not shown: its top of 4920 twips lies below the panel,
// which is 3855 high.
const QPoint RahmenOrt = TwipsPunkt(240, 1200), RahmenWeg = TwipsPunkt(240, 4920);
const QSize RahmenGroesse = TwipsGroesse(6210, 1935);
constexpr int KnopfOben = 3360, KnopfBreite = 2205, KnopfHoehe = 375;
constexpr int KnopfLinks[3] = {120, 2385, 4650};

// Places inside a page frame, in pixels: three columns of four rows; every
// field lies to the right of its picture.
constexpr int SpalteLinks = 14, SpalteBreite = 134, ZeileOben = 24, ZeileHoehe = 26;
constexpr int BildSeite = 20, FeldLinks = 26, FeldBreite = 84, FeldHoehe = 22;
constexpr int ReiterProZeile = 4, ReiterHoehe = 22;
// The right part of the capital page, beside its single column of fields.
constexpr int FuellLinks = 176, FuellBreite = 220;

struct Platz {
    int spalte, zeile;
};
// Kinds 1, 8, 3, 4 | 2, 5, 6, 7 | 9, 10, 11, top to bottom.
constexpr Platz Artplatz[frmVorgaben::Arten + 1] = {
    {0, 0}, {0, 0}, {1, 0}, {0, 2}, {0, 3}, {1, 1}, {1, 2}, {1, 3}, {0, 1}, {2, 0}, {2, 1}, {2, 2},
};
// Fields are made column by column, so that the Tab key walks down each column.
constexpr int Artfolge[frmVorgaben::Arten] = {1, 8, 3, 4, 2, 5, 6, 7, 9, 10, 11};

// Gives the top left corner of a cell's picture in pixels, relative to the page frame. Kind 5 has
// the cell {1, 1}, so its picture starts at x = 14 + 134 = 148 and y = 24 + 26 = 50, and its field
// 26 pixels further right.
QPoint BildImRahmen(Platz p) {
    return {SpalteLinks + p.spalte * SpalteBreite, ZeileOben + p.zeile * ZeileHoehe};
}

bool IstArtseite(int seite) {
    return Seitenvorgaben[seite].liste != nullptr;
}

} // namespace

// Aufbauen has to come before Laden, which already uses the widgets. The session is connected
// last, when every field and picture that the two slots touch exists.
frmVorgaben::frmVorgaben(Anwendung& anwendung, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      a_(anwendung) {
    setObjectName(QStringLiteral("frmVorgaben"));
    setWindowTitle(QStringLiteral("Vorgaben"));
    setAttribute(Qt::WA_DeleteOnClose);
    Aufbauen();
    Laden();
    connect(&a_.sitzung(), &Spielsitzung::ersetzt, this, &frmVorgaben::NachDateiOeffnen);
    // Names change without the fields: the tooltips follow every change.
    connect(&a_.sitzung(), &Spielsitzung::geaendert, this, &frmVorgaben::NamenZeigen);
}

void frmVorgaben::Aufbauen() {
    pnlWertung_ = new Panel3D(this);
    pnlWertung_->setObjectName(QStringLiteral("pnlWertung"));

    QStringList reiter;
    for (const Seitenvorgabe& s : Seitenvorgaben)
        reiter << QString::fromUtf8(s.reiter);
    tabWertung_ = new Registerleiste(reiter, ReiterProZeile, ReiterHoehe, pnlWertung_);
    tabWertung_->setObjectName(QStringLiteral("tabWertung"));
    tabWertung_->setGeometry(TabRechteck);
    for (int i = 0; i < Seiten; ++i) {
        tabWertung_->reiter(i)->setObjectName(QStringLiteral("tabWertung_%1").arg(i));
        // The blank tabs are named by their empty pages.
        if (reiter[i].trimmed().isEmpty())
            tabWertung_->reiter(i)->setAccessibleName(QString::fromUtf8(Seitenvorgaben[i].rahmen));
    }
    connect(tabWertung_, &Registerleiste::gewaehlt, this, &frmVorgaben::tabWertung_Click);

    for (int seite = 0; seite < Seiten; ++seite) {
        const Seitenvorgabe& v = Seitenvorgaben[seite];
        auto* rahmen = new QGroupBox(QString::fromUtf8(v.rahmen), pnlWertung_);
        rahmen->setObjectName(QStringLiteral("fraWertung_%1").arg(seite));
        rahmen->resize(RahmenGroesse);
        fraWertung_[seite] = rahmen;
        // Blank pages and the options page get a frame but no fields. Code that walks over felder_
        // by page and index therefore has to test for null or skip these pages.
        if (!v.feld) continue;

        auto feldMachen = [&](int index, Platz platz) {
            auto* feld = new QLineEdit(rahmen);
            feld->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(v.feld)).arg(index));
            feld->setGeometry(
                QRect(BildImRahmen(platz) + QPoint(FeldLinks, -1), QSize(FeldBreite, FeldHoehe)));
            // Hidden fields keep their value and are read and written all the same.
            feld->setVisible(v.sichtbar == 0 || (v.sichtbar & (1u << index)));
            feld->installEventFilter(this);
            // Typing in a refused field lifts the refusal. textEdited comes from the user's input
            // only, so a text set by the program leaves the mark alone.
            connect(feld, &QLineEdit::textEdited, this, [this, feld] {
                if (abgewiesen_ == feld) abgewiesen_ = nullptr;
            });
            felder_[seite][index] = feld;
        };
        if (seite == SeiteKapital) {
            for (int g = 1; g <= Gruppen; ++g)
                feldMachen(g, {0, g - 1});
        } else if (seite == SeiteLagerkapazitaet) {
            // The single capacity value is filed under the kind ArtLagerhalle, which places its
            // field beside that kind's picture. Einlesen and FelderFuellen look for it at the same
            // index.
            feldMachen(ArtLagerhalle, Artplatz[ArtLagerhalle]);
        } else {
            for (int k : Artfolge)
                feldMachen(k, Artplatz[k]);
        }
    }

    auto* fraSchulden = new QGroupBox(QStringLiteral("Schulden"), fraWertung_[SeiteOptionen]);
    fraSchulden->setObjectName(QStringLiteral("fraSchulden"));
    fraSchulden->setGeometry(SpalteLinks, ZeileOben - 2, 220, 76);
    const char* optionen[2] = {"Schulden nicht zulassen", "Schulden zulassen"};
    for (int i = 0; i < 2; ++i) {
        auto* opt = new QRadioButton(QString::fromUtf8(optionen[i]), fraSchulden);
        opt->setObjectName(QStringLiteral("optSchulden_%1").arg(i));
        opt->setGeometry(12, 22 + i * 24, 200, 22);
        // clicked, unlike toggled, is not sent by setChecked: when Fuellen sets the buttons from
        // the game, this does not come back as a change of the game.
        connect(opt, &QRadioButton::clicked, this, [this, i] { optSchulden_Click(i); });
        optSchulden_[i] = opt;
    }

    // Beside the capital fields: the line of a new game and the two ways to
    // fill every page at once.
    QGroupBox* erste = fraWertung_[SeiteKapital];
    lblNeuesSpiel_ = new QLabel(QStringLiteral("OK beginnt das Spiel mit diesen Werten."), erste);
    lblNeuesSpiel_->setObjectName(QStringLiteral("lblNeuesSpiel"));
    lblNeuesSpiel_->setWordWrap(true);
    lblNeuesSpiel_->setGeometry(FuellLinks, ZeileOben - 2, FuellBreite, 2 * FeldHoehe);
    lblNeuesSpiel_->hide();
    struct Fuellknopf {
        QPushButton** ziel;
        const char *name, *text, *hilfe;
        void (frmVorgaben::*klick)();
    };
    const Fuellknopf fuellknoepfe[2] = {
        {&cmdStandardwerte_, "cmdStandardwerte", "Standardwerte",
         "  Die Standardwerte des Spiels eintragen", &frmVorgaben::cmdStandardwerte_Click},
        {&cmdAusSpiel_, "cmdAusSpiel", "Aus Spiel übernehmen …",
         "  Die Vorgaben eines gespeicherten Spiels eintragen", &frmVorgaben::cmdAusSpiel_Click},
    };
    for (int i = 0; i < 2; ++i) {
        const Fuellknopf& k = fuellknoepfe[i];
        auto* knopf = new QPushButton(QString::fromUtf8(k.text), erste);
        knopf->setObjectName(QString::fromUtf8(k.name));
        knopf->setAutoDefault(false);
        // The label above ends at 22 + 44 = 66. The buttons start at 24 + 2 * 26 - 2 = 74 and at
        // 100, each 24 high, so the first ends at 98 and nothing overlaps.
        knopf->setGeometry(FuellLinks, ZeileOben + (2 + i) * ZeileHoehe - 2, FuellBreite,
                           FeldHoehe + 2);
        HilfeSetzen(knopf, QString::fromUtf8(k.hilfe));
        connect(knopf, &QPushButton::clicked, this, k.klick);
        *k.ziel = knopf;
    }

    // Pictures lie over the page frames, above the frames in stacking order.
    for (int k = 1; k <= Arten; ++k) {
        // The pictures are children of the panel, not of a frame, so one set serves all kind
        // pages. That is why RahmenOrt is added to their place and why tabWertung_Click has to
        // show and hide them itself.
        auto* bild = new SvgBild(ArtBildPfad(k), QString::number(k), pnlWertung_);
        bild->setObjectName(QStringLiteral("picArt_%1").arg(k));
        bild->setGeometry(
            QRect(RahmenOrt + BildImRahmen(Artplatz[k]), QSize(BildSeite, BildSeite)));
        picArt_[k] = bild;
    }
    for (int g = 1; g <= Gruppen; ++g) {
        auto* bild = new SvgBild(SchildBildPfad(g), QString::number(g), pnlWertung_);
        bild->setObjectName(QStringLiteral("picGruppe_%1").arg(g));
        bild->setGeometry(QRect(RahmenOrt + BildImRahmen({0, g - 1}), QSize(BildSeite, BildSeite)));
        picGruppe_[g] = bild;
    }

    struct Knopf {
        QPushButton** ziel;
        const char *name, *text, *bild, *hilfe;
        void (frmVorgaben::*klick)();
    };
    const Knopf knoepfe[3] = {
        {&cmdOK_, "cmdOK", "OK", ":/settings/ok.svg", "  Vorgaben übernehmen und neu berechnen",
         &frmVorgaben::cmdOK_Click},
        {&cmdAbbruch_, "cmdAbbruch", "Abbruch", ":/settings/abbruch.svg", "  Vorgaben verwerfen",
         &frmVorgaben::cmdAbbruch_Click},
        {&cmdHilfe_, "cmdHilfe", "Hilfe", ":/settings/hilfe.svg", "  Hilfe zu den Vorgaben",
         &frmVorgaben::cmdHilfe_Click},
    };
    for (int i = 0; i < 3; ++i) {
        const Knopf& k = knoepfe[i];
        auto* knopf = new QPushButton(SvgIcon(QString::fromUtf8(k.bild)), QString::fromUtf8(k.text),
                                      pnlWertung_);
        knopf->setObjectName(QString::fromUtf8(k.name));
        knopf->setIconSize(QSize(BildSeite, BildSeite));
        knopf->setAutoDefault(false);
        knopf->setGeometry(TwipsRechteck(KnopfLinks[i], KnopfOben, KnopfBreite, KnopfHoehe));
        HilfeSetzen(knopf, QString::fromUtf8(k.hilfe));
        connect(knopf, &QPushButton::clicked, this, k.klick);
        *k.ziel = knopf;
    }
    cmdAbbruch_->setProperty("hilfekontext", 370);
    EscapeBricht(this, [this] { cmdAbbruch_Click(); });
    cmdHilfe_->setProperty("hilfekontext", 371);
}

// Load sequence: geometry, the current page, the fields from the game, hidden.
void frmVorgaben::Laden() {
    setFixedSize(TwipsGroesse(PanelBreite, PanelHoehe));
    move(TwipsPunkt(250, 1200));
    pnlWertung_->setGeometry(0, 0, width(), height());
    // Called directly for the first page: until then all frames lie at the panel's corner, one
    // upon the other, and both sets of pictures are switched on.
    tabWertung_Click(tabWertung_->aktuell());
    Fuellen();
    hide();
}

void frmVorgaben::Fuellen() {
    // Overwrites what the user has typed but not confirmed, for the groups and kinds the game has.
    FelderFuellen(a_.spiel());
    NamenZeigen();
    optSchulden_[a_.spiel().SchuldenErlaubt ? 1 : 0]->setChecked(true);
}

// Sets only the texts of the fields; the game changes when OK reads them back. Both counts limit
// the loops: with 2 groups in play and a source of 4, fields 1 and 2 are filled, and with 4 in
// play and a source of 2, fields 3 and 4 keep their text.
void frmVorgaben::FelderFuellen(const Spiel& quelle) {
    const Spiel& s = a_.spiel();
    for (int g = 1; g <= Gruppen && g <= s.AnzGruppen && g <= quelle.AnzGruppen; ++g) {
        // A leading space takes the place of the minus sign: 500 becomes " 500" and -200 stays
        // "-200". The space is part of the text that Einlesen later hands to Zahl16.
        const int16_t z = quelle.Startkapital(g);
        felder_[SeiteKapital][g]->setText((z >= 0 ? QStringLiteral(" ") : QString()) +
                                          QString::number(z));
    }
    for (int seite = 0; seite < Seiten; ++seite) {
        if (!IstArtseite(seite)) continue;
        const Liste<int16_t>& liste = quelle.*(Seitenvorgaben[seite].liste);
        for (int k = 1; k <= Arten && k <= s.AnzArten && k <= quelle.AnzArten; ++k)
            felder_[seite][k]->setText(QString::number(liste(k)));
    }
    felder_[SeiteLagerkapazitaet][ArtLagerhalle]->setText(QString::number(quelle.Lagerkapazitaet));
}

void frmVorgaben::NamenZeigen() {
    const Spiel& s = a_.spiel();
    // Most changes leave the names as they are.
    if (gezeigteNamen_ && gezeigteNamen_->first == s.Gruppenname &&
        gezeigteNamen_->second == s.Besitzname)
        return;
    gezeigteNamen_.emplace(s.Gruppenname, s.Besitzname);
    for (int g = 1; g <= Gruppen; ++g) {
        // Groups beyond the game's count get an empty name, which also clears the tooltip left
        // from a larger game.
        const QString name =
            g <= s.AnzGruppen ? QString::fromStdString(s.Gruppenname(g)) : QString();
        felder_[SeiteKapital][g]->setToolTip(Tipptext(name));
        picGruppe_[g]->setToolTip(Tipptext(name));
    }
    // A screen reader names each field by the value and its group or kind.
    for (int seite = 0; seite < Seiten; ++seite)
        for (int i = 1; i <= Arten; ++i)
            if (QLineEdit* f = felder_[seite][i]) f->setAccessibleName(feldbeschreibung(seite, i));
    for (int k = 1; k <= Arten; ++k) {
        const QString name = k <= s.AnzArten ? QString::fromStdString(s.Besitzname(k)) : QString();
        picArt_[k]->setToolTip(Tipptext(name));
        // The capital page's fields are the groups'.
        for (int seite = SeiteKapital + 1; seite < Seiten; ++seite)
            if (felder_[seite][k]) felder_[seite][k]->setToolTip(Tipptext(name));
    }
}

void frmVorgaben::NachDateiOeffnen() {
    // An open dialog is refilled at once. A hidden one only notes the need, and showEvent fills it
    // from the game as it is by then, however many replacements came in between.
    if (isVisible())
        Fuellen();
    else
        neuFuellen_ = true;
}

void frmVorgaben::showEvent(QShowEvent* e) {
    if (neuFuellen_) {
        // Cleared so that a later showing without a replacement leaves the fields' texts alone.
        neuFuellen_ = false;
        Fuellen();
    }
    QWidget::showEvent(e);
}

// Null for a page or index out of range, and also for a place that has no field, such as index 5
// on the capital page. Callers have to test the result.
QLineEdit* frmVorgaben::feld(int seite, int index) const {
    if (seite < 0 || seite >= Seiten || index < 0 || index > Arten) return nullptr;
    return felder_[seite][index];
}

void frmVorgaben::SeiteZeigen(int seite) {
    if (seite < 0 || seite >= Seiten) return;
    tabWertung_->setAktuell(seite);
    tabWertung_Click(seite);
}

void frmVorgaben::tabWertung_Click(int seite) {
    // Each call sets every frame and picture anew, so it does not matter which page was shown
    // before or whether the same page is chosen again.
    for (int i = 0; i < Seiten; ++i) {
        fraWertung_[i]->move(i == seite ? RahmenOrt : RahmenWeg);
        fraWertung_[i]->setVisible(i == seite);
    }
    const bool gruppen = seite == SeiteKapital;
    // The kind pictures belong to every page but two: the capital page shows the group shields in
    // their place, the options page neither.
    const bool arten = !gruppen && seite != SeiteOptionen;
    for (int g = 1; g <= Gruppen; ++g)
        picGruppe_[g]->setVisible(gruppen);
    for (int k = 1; k <= Arten; ++k)
        picArt_[k]->setVisible(arten);
}

// Takes effect at the click, while the fields wait for OK. A click on the option already in force
// ends at the comparison and makes no change.
void frmVorgaben::optSchulden_Click(int i) {
    const int16_t neu = i == 1 ? 1 : 0;
    if (a_.spiel().SchuldenErlaubt == neu) return;
    // The game file keeps the option: a change of the game like any other.
    a_.sitzung().Aendern(neu ? QStringLiteral("Schulden zulassen")
                             : QStringLiteral("Schulden nicht zulassen"),
                         [neu](Spiel& s) {
                             s.SchuldenErlaubt = neu;
                             return true;
                         });
}

// Builds the text used for messages and for screen readers. An unnamed kind 3 on the price page
// gives "Kaufpreis Art 3", an unnamed group 2 "Anfangskapital Gruppe 2", and the capacity page
// just "Lagerkapazität". NamenZeigen asks for indexes beyond the game's counts too, so gueltig is
// tested before a name is read.
QString frmVorgaben::feldbeschreibung(int seite, int index) const {
    const Spiel& s = a_.spiel();
    QString name;
    if (seite == SeiteKapital) {
        if (s.Gruppenname.gueltig(index)) name = QString::fromStdString(s.Gruppenname(index));
        if (name.isEmpty()) name = QStringLiteral("Gruppe %1").arg(index);
    } else if (seite != SeiteLagerkapazitaet) {
        if (s.Besitzname.gueltig(index)) name = QString::fromStdString(s.Besitzname(index));
        if (name.isEmpty()) name = QStringLiteral("Art %1").arg(index);
    }
    const QString wort = QString::fromUtf8(Seitenvorgaben[seite].wort);
    return name.isEmpty() ? wort : wort + QLatin1Char(' ') + name;
}

// Reads all fields or none: the first refused one ends the run with an empty result, and the
// values gathered so far are dropped. The game is not touched here. Hidden fields are read like
// visible ones, so a refused value may also come from one of them.
std::optional<std::vector<frmVorgaben::Feldwert>> frmVorgaben::Einlesen() {
    const Spiel& s = a_.spiel();
    std::vector<Feldwert> werte;
    for (int seite = 0; seite < Seiten; ++seite) {
        if (!Seitenvorgaben[seite].feld) continue;
        // The fields of groups and kinds beyond the game's counts are not read.
        int von = 1, bis = seite == SeiteKapital ? std::min<int>(Gruppen, s.AnzGruppen)
                                                 : std::min<int>(Arten, s.AnzArten);
        // The capacity page has one field, so both bounds are set to its index, whatever the
        // number of kinds.
        if (seite == SeiteLagerkapazitaet) von = bis = ArtLagerhalle;
        for (int i = von; i <= bis; ++i) {
            QLineEdit* feld = felder_[seite][i];
            const std::optional<int16_t> z = Zahl16(feld->text().toStdString());
            if (!z) {
                // Set before the focus moves, because eventFilter looks at it when the focus
                // arrives. With the other order the capacity field would lose its selection again.
                abgewiesen_ = feld;
                tabWertung_->setAktuell(seite);
                feld->setFocus(Qt::OtherFocusReason);
                feld->selectAll();
                // Only the sign matters here, to choose between the two limits: for 40000 the
                // message names 32767, for -40000 it names -32768.
                const bool gross = ZahlAmAnfang(feld->text().toStdString()) > 0;
                a_.MeldungZeigen(5,
                                 feldbeschreibung(seite, i) +
                                     (gross ? QStringLiteral(": Zahl zu groß, höchstens 32767")
                                            : QStringLiteral(": Zahl zu klein, mindestens -32768")),
                                 i, QStringLiteral("Nochmal !"));
                return std::nullopt;
            }
            werte.push_back({seite, i, *z});
        }
    }
    return werte;
}

// Called inside the session's change with the values from Einlesen. Their indexes keep to the
// counts of the game, so no range is tested again.
void frmVorgaben::Speichern(Spiel& s, const std::vector<Feldwert>& werte) {
    for (const Feldwert& w : werte) {
        if (w.seite == SeiteKapital) {
            s.Startkapital(w.index) = w.wert;
            // The starting capital is held twice, as the parameter and as the entry for index 0 of
            // Vermoegen; both are written so that they agree.
            s.Vermoegen(w.index, 0) = w.wert;
        } else if (w.seite == SeiteLagerkapazitaet) {
            s.Lagerkapazitaet = w.wert;
        } else {
            (s.*(Seitenvorgaben[w.seite].liste))(w.index) = w.wert;
        }
    }
}

// Asks about each page whose values are all 0, so two questions can follow one another. False
// means that the user declined one; cmdOK_Click then stops before anything is written. A negative
// value counts as not 0.
bool frmVorgaben::LeeresSpielBestaetigt(const std::vector<Feldwert>& werte) {
    struct Pruefung {
        int seite;
        const char* frage;
    };
    // A game in which nothing costs money, or nothing can be bought.
    const Pruefung pruefungen[2] = {
        {SeiteKaufpreise, "Alle Kaufpreise sind 0.\nSoll ich die Vorgaben so übernehmen ?"},
        {SeiteMaximalbesitz,
         "Alle Höchstbesitzzahlen sind 0: nichts kann gekauft werden.\nSoll ich die Vorgaben so "
         "übernehmen ?"},
    };
    for (const Pruefung& p : pruefungen) {
        // Values of other pages never match the condition and so do not hinder it. With no value
        // of this page in the list the result is true as well.
        const bool alleNull = std::none_of(werte.begin(), werte.end(), [&](const Feldwert& w) {
            return w.seite == p.seite && w.wert != 0;
        });
        if (!alleNull) continue;
        if (a_.plattform().Nachricht(QString::fromUtf8(p.frage), Symbol::Frage, Knoepfe::JaNein,
                                     QStringLiteral("Vorgaben"),
                                     Vorauswahl::Zweiter) == Antwort::Ja)
            continue;
        // The page comes first, since a field on a hidden page could not take the focus.
        // Artfolge[0] is kind 1, the top field of the first column.
        SeiteZeigen(p.seite);
        QLineEdit* erstes = felder_[p.seite][Artfolge[0]];
        erstes->setFocus(Qt::OtherFocusReason);
        erstes->selectAll();
        return false;
    }
    return true;
}

void frmVorgaben::cmdOK_Click() {
    // A refusal from an earlier attempt no longer counts; Einlesen marks a field again if one is
    // still refused.
    abgewiesen_ = nullptr;
    const auto werte = Einlesen();
    if (!werte) return;
    if (!LeeresSpielBestaetigt(*werte)) return;
    // New values that would not fit the game's figures leave the game as it was.
    Aenderungsweise weise;
    weise.ueberlauf = [this](const Berechnung& b) {
        a_.MeldungZeigen(5,
                         QString::fromStdString(b.meldung()) +
                             QStringLiteral(" Die bisherigen Vorgaben gelten weiter."),
                         0, QStringLiteral("Schade"));
    };
    // When the change is not made, the dialog stays open with the typed values, so that they can
    // be corrected.
    if (!a_.sitzung().Aendern(
            QStringLiteral("Vorgaben"),
            [&](Spiel& s) {
                Speichern(s, *werte);
                return true;
            },
            weise))
        return;
    // Hides instead of closing: a close would delete the dialog (WA_DeleteOnClose) and pass
    // through the question about discarding. hideEvent ends the new-game state.
    hide();
}

void frmVorgaben::cmdAbbruch_Click() {
    // Tells closeEvent that the user asked for this close, which a call of close() does not show
    // by itself. close() runs closeEvent before it returns, and the deletion that may follow is
    // deferred, so the flag can still be reset. The reset matters when the user answers no: the
    // dialog lives on, and a later close by the program must not ask.
    abbruch_ = true;
    close();
    abbruch_ = false;
}

void frmVorgaben::closeEvent(QCloseEvent* e) {
    // Abbruch, Escape and the close box ask; the program closing its windows
    // (at its end, "Fenster alle schließen") does not.
    if (neuesSpiel_ && (abbruch_ || e->spontaneous())) {
        const Antwort a = a_.plattform().Nachricht(QStringLiteral("Neues Spiel verwerfen?"),
                                                   Symbol::Frage, Knoepfe::JaNein,
                                                   QStringLiteral("Vorgaben"), Vorauswahl::Zweiter);
        if (a != Antwort::Ja) {
            // An ignored close leaves the window open and neuesSpiel_ set, so the next attempt
            // asks again.
            e->ignore();
            return;
        }
        // The new game is undone.
        neuesSpiel_ = false;
        // The game before comes back as it was, where the board showed it:
        // the new game's step undone while the history holds it, else the
        // game before put back as one step.
        Spielsitzung& sitzung = a_.sitzung();
        Verlauf& verlauf = sitzung.verlauf();
        // neuesSpielSchritt_ is the history's index when the dialog was opened for the new game,
        // so its step stands one lower. With 3, step 2 must bear the name of a new game and the
        // index must still be at least 3. With 0 there was no such step, and the saved game is
        // used.
        const bool imVerlauf = neuesSpielSchritt_ > 0 && verlauf.index() >= neuesSpielSchritt_ &&
                               verlauf.schritt(neuesSpielSchritt_ - 1) == NeuesSpielSchritt;
        if (imVerlauf) {
            std::optional<std::pair<int, int>> auswahl;
            while (verlauf.index() >= neuesSpielSchritt_ && verlauf.rueckgaengigMoeglich()) {
                // Fetched before the undo, which moves the index. From index 4 with the new game
                // at 3, the loop undoes two steps; the selection left over is the one from before
                // the new game, set once at the end.
                auswahl = verlauf.auswahlVor(verlauf.index() - 1);
                verlauf.Rueckgaengig();
            }
            if (auswahl) sitzung.AuswahlSetzen(auswahl->first, auswahl->second);
        } else if (vorher_) {
            // The new game began a history of its own: the game before comes
            // back as its one step, which Rückgängig takes back again.
            sitzung.setDateiname(vorher_->datei);
            // Moved out of vorher_, which is emptied below, and moved on into the game by the
            // change; the saved game can thus be put back only once.
            Spiel spielVorher = std::move(vorher_->spiel);
            sitzung.Aendern(QStringLiteral("Neues Spiel verworfen"), [&](Spiel& s) {
                s = std::move(spielVorher);
                return true;
            });
        }
        vorher_.reset();
    }
    QWidget::closeEvent(e);
}

void frmVorgaben::cmdHilfe_Click() {
    a_.HilfeFensterZeigen(371);
}

void frmVorgaben::cmdStandardwerte_Click() {
    // Only the fields change, so Abbruch still leaves an existing game's figures as they are.
    FelderFuellen(NeuesStandardspiel());
}

void frmVorgaben::cmdAusSpiel_Click() {
    // SpielWaehlen is supplied from outside; while it is unset the button does nothing. An empty
    // result leaves the fields as they are, and the dialog is activated again in either case.
    if (!SpielWaehlen) return;
    if (const std::optional<Spiel> gewaehlt = SpielWaehlen()) FelderFuellen(*gewaehlt);
    activateWindow();
}

void frmVorgaben::FuerNeuesSpielZeigen(std::optional<SpielVorDemNeuen> vorher) {
    // The new game's tables are empty: its parameters start from the standard ones.
    FelderFuellen(NeuesStandardspiel());
    neuesSpiel_ = true;
    // Taken before the dialog can add steps of its own, such as the debt option's: closeEvent
    // undoes back to and including this step.
    neuesSpielSchritt_ = a_.sitzung().verlauf().index();
    vorher_ = std::move(vorher);
    SeiteZeigen(SeiteKapital);
    lblNeuesSpiel_->show();
    show();
    // For a dialog that is already open show() changes nothing, so it is also raised and
    // activated.
    raise();
    activateWindow();
    if (QLineEdit* erstes = felder_[SeiteKapital][1]) erstes->setFocus(Qt::OtherFocusReason);
}

void frmVorgaben::hideEvent(QHideEvent* e) {
    lblNeuesSpiel_->hide();
    // After OK, a later close no longer offers to discard the game. On a close this comes after
    // closeEvent, which still finds the flag set.
    neuesSpiel_ = false;
    QWidget::hideEvent(e);
}

// Installed on each field when it is made. It only adds the selection: the event goes on to the
// base class and reaches the field as usual. The field is the timer's context, so a call still
// pending is dropped if the field is deleted.
bool frmVorgaben::eventFilter(QObject* objekt, QEvent* ereignis) {
    auto* feld = qobject_cast<QLineEdit*>(objekt);
    if (feld && ereignis->type() == QEvent::FocusIn) {
        // After the event, so that a mouse click does not undo the selection.
        // The capacity field keeps its text unselected, also when tabbed into.
        // A refused value is selected whole in every field, so that typing replaces it.
        if (feld == felder_[SeiteLagerkapazitaet][ArtLagerhalle] && feld != abgewiesen_)
            QTimer::singleShot(0, feld, &QLineEdit::deselect);
        else
            QTimer::singleShot(0, feld, &QLineEdit::selectAll);
    }
    return QWidget::eventFilter(objekt, ereignis);
}

} // namespace varlo::ui
