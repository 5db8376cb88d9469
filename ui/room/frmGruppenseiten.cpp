/*
 * Every widget here mirrors the state of seiten_ and keeps next to none of its own: a click goes
 * to seiten_, and its zustandGeaendert signal leads back to Fuellen, which sets the controls and
 * rebuilds the code list from what seiten_ reports. The address and port are the leader's input
 * until the pages run; from then on Fuellen overwrites them with the place where the pages listen.
 * The constructor fills the controls before it connects them, so building the window sets off no
 * handler.
 */
#include "frmGruppenseiten.h"

#include "gruppenblaetter.h"
#include "gruppenseiten.h"
#include "pages/zugang.h"
#include "ui/common/anwendung.h"
#include "ui/platform/plattform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace varlo::ui {

frmGruppenseiten::frmGruppenseiten(Anwendung& anwendung, Gruppenseiten& seiten, QWidget* parent)
    : QWidget(parent), a_(anwendung), seiten_(seiten) {
    setObjectName(QStringLiteral("frmGruppenseiten"));
    setWindowTitle(QStringLiteral("Gruppenseiten"));
    auto* l = new QVBoxLayout(this);

    chkAn_ = new QCheckBox(QStringLiteral("Gruppenseiten an"), this);
    chkAn_->setObjectName(QStringLiteral("chkAn"));
    l->addWidget(chkAn_);

    auto* ort = new QHBoxLayout;
    cboAdresse_ = new QComboBox(this);
    cboAdresse_->setObjectName(QStringLiteral("cboAdresse"));
    cboAdresse_->setAccessibleName(QStringLiteral("Adresse der Gruppenseiten"));
    // The shown text is for the leader; the item's data is the address that adresse() returns and
    // that findData searches.
    cboAdresse_->addItem(QStringLiteral("alle Netze dieses Rechners"), Gruppenseiten::AlleAdressen);
    for (const std::string& a : seiten::Netzadressen())
        cboAdresse_->addItem(QString::fromStdString(a), QString::fromStdString(a));
    cboAdresse_->addItem(QStringLiteral("nur dieser Rechner"), Gruppenseiten::NurDieserRechner);
    spnPort_ = new QSpinBox(this);
    spnPort_->setObjectName(QStringLiteral("spnPort"));
    spnPort_->setAccessibleName(QStringLiteral("Port"));
    // Ports below 1024 need special rights on many systems, so the leader cannot choose one;
    // Fuellen can still widen the range.
    spnPort_->setRange(1024, 65535);
    spnPort_->setValue(Gruppenseiten::Standardport);
    ort->addWidget(new QLabel(QStringLiteral("Adresse"), this));
    ort->addWidget(cboAdresse_, 1);
    ort->addWidget(new QLabel(QStringLiteral("Port"), this));
    ort->addWidget(spnPort_);
    l->addLayout(ort);

    chkPlatz_ = new QCheckBox(QStringLiteral("Platz auf den Gruppenseiten zeigen"), this);
    chkPlatz_->setObjectName(QStringLiteral("chkPlatz"));
    chkOeffentlich_ = new QCheckBox(QStringLiteral("Öffentliche Seite"), this);
    chkOeffentlich_->setObjectName(QStringLiteral("chkOeffentlich"));
    // Set before the toggled signals are connected, so taking over the stored choices does not
    // write them back.
    chkOeffentlich_->setChecked(seiten_.oeffentlich());
    chkPlatz_->setChecked(seiten_.platzZeigen());
    l->addWidget(chkPlatz_);
    l->addWidget(chkOeffentlich_);

    lblZustand_ = new QLabel(this);
    lblZustand_->setObjectName(QStringLiteral("lblZustand"));
    l->addWidget(lblZustand_);
    codes_ = new QGridLayout;
    l->addLayout(codes_);

    auto* knoepfe = new QHBoxLayout;
    cmdZeigen_ = new QPushButton(QStringLiteral("zeigen"), this);
    cmdZeigen_->setObjectName(QStringLiteral("cmdZeigen"));
    cmdNeueCodes_ = new QPushButton(QStringLiteral("Neue Zugangscodes"), this);
    cmdNeueCodes_->setObjectName(QStringLiteral("cmdNeueCodes"));
    cmdKarten_ = new QPushButton(QStringLiteral("Zugangskarten drucken"), this);
    cmdKarten_->setObjectName(QStringLiteral("cmdKarten"));
    cmdBlaetter_ = new QPushButton(QStringLiteral("Gruppenblätter drucken"), this);
    cmdBlaetter_->setObjectName(QStringLiteral("cmdBlaetter"));
    cmdTurnierkarte_ = new QPushButton(QStringLiteral("Turnierkarte drucken"), this);
    cmdTurnierkarte_->setObjectName(QStringLiteral("cmdTurnierkarte"));
    for (QPushButton* b : {cmdZeigen_, cmdNeueCodes_, cmdKarten_, cmdBlaetter_, cmdTurnierkarte_})
        knoepfe->addWidget(b);
    l->addLayout(knoepfe);

    lblHinweis_ = new QLabel(
        QStringLiteral("Wer im Netz des Raums die Karte einer Gruppe hat, kann deren Zahlen lesen. "
                       "Die Seiten gehen unverschlüsselt (HTTP) durchs Netz: die Codes halten "
                       "neugierige Nachbarn fern, nicht jemanden, der das Netz mithört. Die "
                       "Seiten lesen nur; am Spiel ändert kein Telefon etwas."),
        this);
    lblHinweis_->setObjectName(QStringLiteral("lblHinweis"));
    lblHinweis_->setWordWrap(true);
    l->addWidget(lblHinweis_);

    // The clicked signal comes from the user alone. With toggled, the setChecked in Fuellen would
    // start or stop the pages again.
    connect(chkAn_, &QCheckBox::clicked, this, &frmGruppenseiten::chkAn_Click);
    connect(chkPlatz_, &QCheckBox::toggled, &seiten_, &Gruppenseiten::setPlatzZeigen);
    // The public page has a row of its own among the codes, so the list is rebuilt with the
    // switch.
    connect(chkOeffentlich_, &QCheckBox::toggled, this, [this](bool ja) {
        seiten_.setOeffentlich(ja);
        Fuellen();
    });
    connect(cmdZeigen_, &QPushButton::clicked, this, &frmGruppenseiten::cmdZeigen_Click);
    connect(cmdNeueCodes_, &QPushButton::clicked, this, &frmGruppenseiten::cmdNeueCodes_Click);
    connect(cmdKarten_, &QPushButton::clicked, this,
            [this] { Zugangskarten(a_, seiten_).Drucken(this); });
    connect(cmdBlaetter_, &QPushButton::clicked, this,
            [this] { Gruppenblaetter(a_, seiten_).Drucken(this); });
    connect(cmdTurnierkarte_, &QPushButton::clicked, this,
            [this] { Turnierkarte(a_, seiten_).Drucken(this); });
    // Connected after the first addItem, which moves the index from -1 to 0. Both signals also
    // fire for changes made in code, so setAdresse and Fuellen can emit einstellungGeaendert too.
    connect(cboAdresse_, &QComboBox::currentIndexChanged, this,
            &frmGruppenseiten::einstellungGeaendert);
    connect(spnPort_, &QSpinBox::valueChanged, this, &frmGruppenseiten::einstellungGeaendert);
    connect(&seiten_, &Gruppenseiten::zustandGeaendert, this, &frmGruppenseiten::Fuellen);
    Fuellen();
}

QString frmGruppenseiten::adresse() const {
    return cboAdresse_->currentData().toString();
}

int frmGruppenseiten::port() const {
    return spnPort_->value();
}

// An address that is not in the list leaves the selection as it was. The spin box holds the port
// within its range: with the minimum at 1024, a port of 80 becomes 1024.
void frmGruppenseiten::setAdresse(const QString& adresse, int port) {
    const int i = cboAdresse_->findData(adresse);
    if (i >= 0) cboAdresse_->setCurrentIndex(i);
    spnPort_->setValue(port);
}

// The box has already flipped when this runs, so isChecked is the state the leader wants, not the
// one the pages are in.
void frmGruppenseiten::chkAn_Click() {
    if (!chkAn_->isChecked()) {
        seiten_.Beenden();
        return;
    }
    QString fehler;
    if (!seiten_.Starten(adresse(), port(), fehler)) a_.plattform().Hinweis(fehler, Programmtitel);
}

// The codes stay hidden until the leader asks: the window may be on the projector.
void frmGruppenseiten::cmdZeigen_Click() {
    gezeigt_ = !gezeigt_;
    Fuellen();
}

void frmGruppenseiten::cmdNeueCodes_Click() {
    seiten_.CodesErneuern();
}

// Can be called at any time and repeatedly: it reads everything afresh from seiten_ and the game
// and starts the code list from nothing.
void frmGruppenseiten::Fuellen() {
    // Where the pages really listen (started from the command line, say),
    // not only where the leader last chose.
    if (seiten_.an()) {
        // An address missing from the list is added first; otherwise findData would give -1 and
        // the box would show no address at all.
        if (cboAdresse_->findData(seiten_.adresse()) < 0)
            cboAdresse_->addItem(seiten_.adresse(), seiten_.adresse());
        cboAdresse_->setCurrentIndex(cboAdresse_->findData(seiten_.adresse()));
        // The minimum must fall before the value is set: pages on port 80 would otherwise be shown
        // as 1024. It stays lowered afterwards.
        spnPort_->setMinimum(std::min(spnPort_->minimum(), seiten_.port()));
        spnPort_->setValue(seiten_.port());
    }
    chkAn_->setChecked(seiten_.an());
    // Starten reads address and port once, when the box is ticked; a change while the pages run
    // would have no effect on them, so both are locked.
    cboAdresse_->setEnabled(!seiten_.an());
    spnPort_->setEnabled(!seiten_.an());
    cmdZeigen_->setText(gezeigt_ ? QStringLiteral("verbergen") : QStringLiteral("zeigen"));
    cmdZeigen_->setEnabled(seiten_.an());
    cmdKarten_->setEnabled(seiten_.an());
    cmdTurnierkarte_->setEnabled(seiten_.an());
    lblZustand_->setText(
        (seiten_.an() ? QStringLiteral("Die Gruppenseiten laufen auf Port %1.").arg(seiten_.port())
                      : QStringLiteral("Die Gruppenseiten sind aus.")) +
        (seiten_.nurDieserRechner() ? QStringLiteral("\n") + NurHierWarnung : QString()));
    // takeAt hands over the layout item but not the label, whose parent is the window. Both are
    // deleted, or old codes would stay on screen under the new ones.
    while (QLayoutItem* item = codes_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!seiten_.an() || !gezeigt_) return;
    const Spiel& s = a_.spiel();
    // Two pages a row, each code beside its name and address: the codes keep
    // their size and stay square, the addresses whole, at any window size.
    // The tournament's address last, after the public page.
    int n = 0;
    // With three groups g runs from 1 to 5: the groups are 1 to 3, the public page is 4 and the
    // tournament is 5.
    for (int g = 1; g <= s.AnzGruppen + 2; ++g) {
        const bool oeffentlich = g == s.AnzGruppen + 1, turnier = g == s.AnzGruppen + 2;
        if (oeffentlich && !seiten_.oeffentlich()) continue;
        const QString adresse =
            turnier ? seiten_.turnieradresse() : seiten_.seitenadresse(oeffentlich ? 0 : g);
        // Skipped pages do not advance n, so the grid closes up without gaps.
        if (adresse.isEmpty()) continue;
        auto* bild = new QLabel(this);
        // Fast scaling keeps the edges of the QR squares hard; smoothing would turn them grey and
        // harder to scan.
        bild->setPixmap(QPixmap::fromImage(
            QrBild(adresse).scaled(132, 132, Qt::KeepAspectRatio, Qt::FastTransformation)));
        bild->setFixedSize(bild->pixmap().size());
        auto* text = new QLabel((turnier       ? Turniertext
                                 : oeffentlich ? Oeffentlichtext
                                               : QString::fromStdString(s.Gruppenname(g))) +
                                    QStringLiteral("\n") + adresse,
                                this);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The hint is the width of the longest line, so the layout cannot cut the address.
        text->setMinimumWidth(text->sizeHint().width());
        // Each entry takes two grid columns: the fourth, n = 3, lies in row 1 with its code in
        // column 2 and its text in column 3.
        codes_->addWidget(bild, n / 2, (n % 2) * 2);
        codes_->addWidget(text, n / 2, (n % 2) * 2 + 1);
        ++n;
    }
}

} // namespace varlo::ui
