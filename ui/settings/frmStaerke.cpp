#include "frmStaerke.h"

#include "model/spiel.h"
#include "ui/common/anwendung.h"
#include "ui/common/fenster.h"
#include "ui/common/geometrie.h"
#include "ui/common/hilfe.h"
#include "ui/common/panel3d.h"
#include "ui/platform/plattform.h"

#include <QGroupBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

namespace varlo::ui {

namespace {

struct Optionsrahmen {
    const char *name, *titel, *option;
    int links;
    int erstesOben; // of the first option inside the frame; the others follow 240 apart
    const char* texte[4];
};

// Layout in twips, from the dialog's design.
constexpr int Breite = 3375, Hoehe = 2055;
constexpr int DesignLinks = 1950, DesignOben = 1440;
constexpr int RahmenOben = 60, RahmenBreite = 1515, RahmenHoehe = 1395;
constexpr int OptionLinks = 180, OptionAbstand = 240, OptionBreite = 1275, OptionHoehe = 240;
const Optionsrahmen Spielzeit{"fraSpielzeit",
                              " Spielzeit ",
                              "optSpielzeit",
                              120,
                              300,
                              {"   5 Jahre", " 10 Jahre", " 15 Jahre", " 20 Jahre"}};
const Optionsrahmen Gruppenzahl{
    "fraGruppen", " Gruppen ", "optGruppen",
    1740,         360,         {" 1 Gruppe", " 2 Gruppen", " 3 Gruppen", " 4 Gruppen"}};

} // namespace

frmStaerke::frmStaerke(Anwendung& anwendung, QWidget* parent) : QWidget(parent), a_(anwendung) {
    setObjectName(QStringLiteral("frmStaerke"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(TwipsGroesse(Breite, Hoehe));

    pnlStaerke_ = new Panel3D(this);
    pnlStaerke_->setObjectName(QStringLiteral("pnlStaerke"));
    pnlStaerke_->setGeometry(rect());

    auto rahmenMachen = [this](const Optionsrahmen& r, std::array<QRadioButton*, 5>& optionen,
                               void (frmStaerke::*klick)(int)) {
        auto* rahmen = new QGroupBox(QString::fromUtf8(r.titel), pnlStaerke_);
        rahmen->setObjectName(QString::fromUtf8(r.name));
        rahmen->setGeometry(TwipsRechteck(r.links, RahmenOben, RahmenBreite, RahmenHoehe));
        for (int i = 1; i <= 4; ++i) {
            // Each option is on its own: none is chosen when the dialog opens.
            auto* opt = new QRadioButton(QString::fromUtf8(r.texte[i - 1]), rahmen);
            opt->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(r.option)).arg(i));
            opt->setGeometry(TwipsRechteck(OptionLinks, r.erstesOben + (i - 1) * OptionAbstand,
                                           OptionBreite, OptionHoehe));
            connect(opt, &QRadioButton::clicked, this, [this, klick, i] { (this->*klick)(i); });
            optionen[i] = opt;
        }
    };
    rahmenMachen(Spielzeit, optSpielzeit_, &frmStaerke::optSpielzeit_Click);
    rahmenMachen(Gruppenzahl, optGruppen_, &frmStaerke::optGruppen_Click);

    PassendeSchrift();
    // The dimensions of the game in play are chosen at first: OK alone keeps them.
    optGruppen_Click(a_.spiel().AnzGruppen);
    if (a_.spiel().AnzJahre % 5 == 0) optSpielzeit_Click(a_.spiel().AnzJahre / 5);

    cmdStaerke_ = new QPushButton(QStringLiteral("OK !"), pnlStaerke_);
    cmdStaerke_->setObjectName(QStringLiteral("cmdStaerke"));
    cmdStaerke_->setGeometry(TwipsRechteck(120, 1560, 3135, 375));
    HilfeSetzen(cmdStaerke_, QStringLiteral("  Neues Spiel mit diesen Einstellungen beginnen"));
    connect(cmdStaerke_, &QPushButton::clicked, this, &frmStaerke::cmdStaerke_Click);
    // Escape discards the choice, as the close box does.
    EscapeBricht(this, [this] { FensterSchliessen(this); });
}

// In the main window: at its design place, a fixed frame without a maximise
// box (there is nothing to show in a larger dialog).
void frmStaerke::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (platziert_ || !sub) return;
    platziert_ = true;
    sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowMaximizeButtonHint);
    sub->adjustSize();
    sub->setFixedSize(sub->size());
    sub->move(TwipsPunkt(DesignLinks, DesignOben));
    sub->show();
}

// The frames are narrow: when an option's caption does not fit with the
// screen's font, the dialog takes a smaller one (half points, down to 6 pt).
void frmStaerke::PassendeSchrift() {
    auto passt = [this] {
        for (const auto* optionen : {&optSpielzeit_, &optGruppen_})
            for (int i = 1; i <= 4; ++i)
                if ((*optionen)[i]->sizeHint().width() > (*optionen)[i]->width()) return false;
        return true;
    };
    QFont schrift = pnlStaerke_->font();
    while (!passt() && schrift.pointSizeF() > 6) {
        schrift.setPointSizeF(schrift.pointSizeF() - 0.5);
        pnlStaerke_->setFont(schrift);
    }
}

void frmStaerke::optGruppen_Click(int i) {
    if (i >= 1 && i <= MaxGruppen) {
        gruppen_ = i;
        optGruppen_[i]->setChecked(true);
    }
}

void frmStaerke::optSpielzeit_Click(int i) {
    if (i >= 1 && i <= 4) {
        jahre_ = 5 * i;
        optSpielzeit_[i]->setChecked(true);
    }
}

void frmStaerke::cmdStaerke_Click() {
    const Antwort antwort = a_.plattform().Nachricht(
        QStringLiteral("Soll ich die Einstellungen\nso übernehmen ?"), Symbol::Frage,
        Knoepfe::JaNein, QStringLiteral("Spieleinstellungen"));
    if (antwort != Antwort::Ja) return;
    if (VorDemNeuenSpiel && !VorDemNeuenSpiel()) return;

    // Names and land use cannot be entered anywhere: the new game keeps the
    // standard ones instead of an empty board that lets buildings take no land.
    // Every open window then shows the new game, the board with its group and
    // year brought inside it.
    // The new game belongs to no file yet: the next save asks for a name
    // instead of writing over the file of the game before.
    Spielsitzung& sitzung = a_.sitzung();
    const std::string dateiVorher = sitzung.werte().Dateiname;
    SpielVorDemNeuen vorher{sitzung.spiel(), dateiVorher, sitzung.werte().Geaendert == 0};
    const bool begonnen = sitzung.Aendern(QStringLiteral("Neues Spiel"), [&](Spiel& s) {
        if (gruppen_) s.AnzGruppen = static_cast<int16_t>(gruppen_);
        if (jahre_) s.AnzJahre = static_cast<int16_t>(jahre_);
        TabellenDimensionieren(s);
        BleibendeVorgaben(s);
        // A new game starts in its first year.
        s.AktJahr = 1;
        sitzung.setDateiname({});
        return true;
    });
    if (!begonnen) {
        sitzung.setDateiname(dateiVorher);
        return;
    }
    // The new game starts a history of its own; Abbruch in its parameters
    // puts the game before back as one step.
    a_.sitzung().VerlaufNeuBeginnen();
    if (NeuesSpielBegonnen) NeuesSpielBegonnen(std::move(vorher));
    FensterSchliessen(this);
    // The new game has no figures yet: its parameters come next.
    a_.FensterZeigen(Fenster::VorgabenNeuesSpiel);
}

} // namespace varlo::ui
