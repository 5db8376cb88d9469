/*
 * Keeps a list of game files and shows the groups of all of them in one ranking. Adding or
 * removing a file changes dateien_ and the list widget together and then runs Vergleichen(), as
 * does a save of the game in play into a listed file. That recomputes vergleich_ from all the
 * paths, fills the table model and sets the error label and the buttons. Printing takes its rows
 * from the model and the export takes vergleich_, so both give the state of the last comparison.
 * The file and target choosers are callbacks handed in from outside; while one is unset its button
 * does nothing.
 */
#include "frmVergleich.h"

#include "persistence/csv.h"
#include "persistence/dateifehler.h"
#include "persistence/dateisystem.h"
#include "persistence/pfad.h"
#include "ranglistenausgabe.h"
#include "ui/common/anwendung.h"
#include "ui/common/druckdienst.h"
#include "ui/common/fenster.h"
#include "ui/common/hilfe.h"
#include "ui/common/schrift.h"
#include "ui/common/spielsitzung.h"
#include "ui/platform/plattform.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace varlo::ui {

namespace {

// The length is passed along, so the text need not end in a null byte; the bytes are read as
// UTF-8.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A file as the list shows it: its name; the folder is in the tooltip.
QString Dateiname(const std::string& pfad) {
    return QFileInfo(Q(pfad)).fileName();
}

const QString Titel = QStringLiteral("Spiele vergleichen");

} // namespace

// ---------------------------------------------------------------------------
// The ranking as a table.

namespace {

// In the order of the enum Spalte, because Fuellen() and Kopf() rely on the position; true sets a
// column's text left. The array must live as long as the model, which keeps only a span of it.
constexpr Rangspalte Spalten[Vergleichsmodell::AnzSpalten] = {
    {"Platz"}, {"Datei", true}, {"Gruppe", true}, {"Endvermögen"}, {"Anteil"}};

} // namespace

Vergleichsmodell::Vergleichsmodell(QObject* parent) : Ranglistenmodell(Spalten, false, parent) {}

QString Vergleichsmodell::Kopf(int spalte) {
    return spalte >= 0 && spalte < AnzSpalten ? QString::fromUtf8(Spalten[spalte].kopf) : QString();
}

// Five cells a row in the order of Spalten, which is how the base class finds row and column
// again. This method hides the base's Fuellen(), so the call at the end has to be qualified.
void Vergleichsmodell::Fuellen(const std::vector<Vergleichsplatz>& liste) {
    std::vector<Rangzelle> zellen;
    zellen.reserve(liste.size() * AnzSpalten);
    for (const Vergleichsplatz& p : liste) {
        zellen.push_back({QString::number(p.Platz)});
        // The full path goes into the tooltip, which tells apart files of the same name from
        // different folders.
        zellen.push_back({Dateiname(p.Datei), Q(p.Datei)});
        zellen.push_back({Q(p.Gruppenname)});
        zellen.push_back({QString::number(p.Endvermoegen)});
        // A group without a share gets an empty cell, not a zero; a share of 25 reads "25 %".
        zellen.push_back({p.Anteil ? QStringLiteral("%1 %").arg(*p.Anteil) : QString()});
    }
    Ranglistenmodell::Fuellen(std::move(zellen));
}

// ---------------------------------------------------------------------------
// The window.

frmVergleich::frmVergleich(Anwendung& anwendung, QWidget* parent) : QWidget(parent), a_(anwendung) {
    setObjectName(QStringLiteral("frmVergleich"));
    setWindowTitle(Titel);
    setFont(Programmschrift(8.25, false));
    HilfeSetzen(this, QStringLiteral("  Mehrere Spiele in einer Rangliste"));

    lstDateien_ = new QListWidget(this);
    lstDateien_->setObjectName(QStringLiteral("lstDateien"));
    lstDateien_->setMaximumHeight(110);
    HilfeSetzen(lstDateien_, QStringLiteral("  Die verglichenen Spieldateien"));

    // Makes a button owned by the window, with its object name and help text.
    auto knopf = [this](const char* name, const QString& text, const QString& hilfe) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(QLatin1String(name));
        HilfeSetzen(k, hilfe);
        return k;
    };
    auto* hinzufuegen = knopf("cmdHinzufuegen", QStringLiteral("&Hinzufügen …"),
                              QStringLiteral("  Eine Spieldatei zum Vergleich hinzufügen"));
    cmdEntfernen_ = knopf("cmdEntfernen", QStringLiteral("E&ntfernen"),
                          QStringLiteral("  Die gewählte Datei aus dem Vergleich nehmen"));
    cmdDrucken_ = knopf("cmdDrucken", QStringLiteral("&Drucken …"),
                        QStringLiteral("  Rangliste drucken oder als PDF-Datei speichern"));
    cmdExportieren_ = knopf("cmdExportieren", QStringLiteral("E&xportieren …"),
                            QStringLiteral("  Rangliste als CSV-Datei speichern"));
    auto* ende =
        knopf("cmdEnde", QStringLiteral("&Schließen"), QStringLiteral("  Vergleich schließen"));
    connect(hinzufuegen, &QPushButton::clicked, this, &frmVergleich::cmdHinzufuegen_Click);
    connect(cmdEntfernen_, &QPushButton::clicked, this, &frmVergleich::cmdEntfernen_Click);
    connect(cmdDrucken_, &QPushButton::clicked, this, &frmVergleich::cmdDrucken_Click);
    connect(cmdExportieren_, &QPushButton::clicked, this, &frmVergleich::cmdExportieren_Click);
    connect(ende, &QPushButton::clicked, this, &frmVergleich::cmdEnde_Click);

    lblFehler_ = new QLabel(this);
    lblFehler_->setObjectName(QStringLiteral("lblFehler"));
    lblFehler_->setWordWrap(true);
    // File names and error texts are shown as they are; a "<" in them must not be taken for rich
    // text.
    lblFehler_->setTextFormat(Qt::PlainText);
    lblFehler_->setStyleSheet(QStringLiteral("color: #A00000"));
    lblFehler_->hide();

    grdRangliste_ = new QTableView(this);
    grdRangliste_->setObjectName(QStringLiteral("grdRangliste"));
    grdRangliste_->setModel(&modell_);
    grdRangliste_->verticalHeader()->hide();
    grdRangliste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRangliste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRangliste_->setWordWrap(false);
    // The mode for all columns comes first, since it would overwrite the one set for the group
    // column. Both need the model already set: a single column's mode can only be set once that
    // column exists.
    grdRangliste_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdRangliste_->horizontalHeader()->setSectionResizeMode(Vergleichsmodell::Gruppe,
                                                            QHeaderView::Stretch);
    HilfeSetzen(grdRangliste_, QStringLiteral("  Alle Gruppen aller Spiele nach dem Endvermögen"));

    auto* oben = new QGridLayout;
    // The list spans three rows and the empty third one takes the spare height, so the two buttons
    // stay at the top.
    oben->addWidget(lstDateien_, 0, 0, 3, 1);
    oben->addWidget(hinzufuegen, 0, 1);
    oben->addWidget(cmdEntfernen_, 1, 1);
    oben->setRowStretch(2, 1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdDrucken_);
    unten->addWidget(cmdExportieren_);
    unten->addStretch(1);
    unten->addWidget(ende);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(oben);
    spalte->addWidget(lblFehler_);
    spalte->addWidget(grdRangliste_, 1);
    spalte->addLayout(unten);
    resize(560, 420);
    // The game in play saved into one of the compared files: the ranking
    // takes the new figures.
    connect(&a_.sitzung(), &Spielsitzung::gesichert, this, [this] {
        if (std::find(dateien_.begin(), dateien_.end(), a_.werte().Dateiname) != dateien_.end())
            Vergleichen();
    });
    // Last, because it uses the label, the buttons and the model. With no files yet it hides the
    // label and disables removing, printing and exporting.
    Vergleichen();
}

void frmVergleich::DateiHinzufuegen(const std::string& pfad) {
    // An empty path is what a cancelled dialog returns. Duplicates are found by comparing the
    // path's text.
    if (pfad.empty() || std::find(dateien_.begin(), dateien_.end(), pfad) != dateien_.end()) return;
    dateien_.push_back(pfad);
    // Created with the list as parent, the item is appended to it, so row i of the list stays
    // entry i of dateien_; cmdEntfernen_Click() depends on that.
    auto* eintrag = new QListWidgetItem(Dateiname(pfad), lstDateien_);
    eintrag->setToolTip(Q(pfad));
    lstDateien_->setCurrentItem(eintrag);
    Vergleichen();
}

void frmVergleich::Vergleichen() {
    vergleich_ = SpieleVergleichen(dateien_);
    modell_.Fuellen(vergleich_.Rangliste);
    const QString fehler = fehlertext();
    lblFehler_->setText(fehler);
    lblFehler_->setVisible(!fehler.isEmpty());
    // Depends on the files and not on the ranking: when no listed file can be read the ranking is
    // empty, yet the files must still be removable.
    cmdEntfernen_->setEnabled(!dateien_.empty());
    cmdDrucken_->setEnabled(!vergleich_.Rangliste.empty());
    cmdExportieren_->setEnabled(!vergleich_.Rangliste.empty());
}

// Serves both the label in the window and the note under the printed table.
QString frmVergleich::fehlertext() const {
    QStringList zeilen;
    for (const UnlesbareDatei& u : vergleich_.Unlesbar)
        zeilen << Dateiname(u.Datei) + QStringLiteral(": ") + Q(u.Fehler);
    return zeilen.join(QLatin1Char('\n'));
}

void frmVergleich::cmdHinzufuegen_Click() {
    if (DateiWaehlen) DateiHinzufuegen(DateiWaehlen());
}

void frmVergleich::cmdEntfernen_Click() {
    // The row is -1 when nothing is selected. It is read once, before either list changes, and
    // then used for both.
    const int i = lstDateien_->currentRow();
    if (i < 0 || i >= static_cast<int>(dateien_.size())) return;
    dateien_.erase(dateien_.begin() + i);
    // takeItem() only detaches the item and leaves its ownership to the caller, hence the delete.
    delete lstDateien_->takeItem(i);
    Vergleichen();
}

void frmVergleich::cmdEnde_Click() {
    FensterSchliessen(this);
}

void frmVergleich::cmdDrucken_Click() {
    a_.druckdienst().Drucken(
        Programmtitel + QStringLiteral(" - ") + Titel, [this](QPrinter& p) { return Drucken(p); },
        QStringLiteral("Die Rangliste konnte nicht gedruckt werden."));
}

// The files that could not be read are printed below the table, so the page shows what the ranking
// leaves out. The left-aligned columns named here are the same two that Spalten marks.
bool frmVergleich::Drucken(QPrinter& drucker) {
    const QString fehler = fehlertext();
    return RanglisteDrucken(
        drucker, a_, Titel, modell_,
        [](int c) { return c == Vergleichsmodell::Datei || c == Vergleichsmodell::Gruppe; },
        fehler.isEmpty() ? QString() : QStringLiteral("Nicht verglichen:\n") + fehler);
}

void frmVergleich::cmdExportieren_Click() {
    // Exportieren() runs only after a target is chosen and any replacement confirmed; without an
    // extension given, ".csv" applies.
    RanglisteExportieren(a_, Titel, ZielWaehlen,
                         [this](const std::string& pfad) { return Exportieren(pfad); });
}

// Writes the comparison as last computed and does not read the game files again.
int frmVergleich::Exportieren(const std::string& pfad) {
    return DateiErsetzen(pfad, MitBom(VergleichCsv(vergleich_)));
}

} // namespace varlo::ui
