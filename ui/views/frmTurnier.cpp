/*
 * Gathers the tables of a tournament and ranks their groups in one list. The timer and each change
 * of the list call Abrufen, which starts a fetch on the thread pool for every table that has none
 * under way. A Turnierbote brings the result back to the window's thread, where Beantwortet stores
 * it in the table's state and Anzeigen works out the ranking and redraws both grids. tische_ and
 * zustand_ run in parallel by index and must be changed together. Printout and exports use the
 * ranking as last shown.
 */
#include "frmTurnier.h"

#include "model/spieluhr.h"
#include "persistence/arbeitsmappe.h"
#include "persistence/dateisystem.h"
#include "persistence/spieldatei.h"
#include "ranglistenausgabe.h"
#include "ui/common/anwendung.h"
#include "ui/common/druckdienst.h"
#include "ui/common/fenster.h"
#include "ui/common/hilfe.h"
#include "ui/common/schrift.h"
#include "ui/platform/plattform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QThreadPool>
#include <QVBoxLayout>

#include <algorithm>

namespace varlo::ui {

namespace {

// The length is passed along because a string_view need not end in a zero byte.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

const QString Titel = QStringLiteral("Turnier");
const QString EigenesSpiel = QStringLiteral("(eigenes Spiel)");
// Bounds the list of tables and also the threads of the pool, see Abrufer.
constexpr std::size_t MaxTische = 64;
// Milliseconds between two rounds of fetches.
constexpr int Takt = 2000;

QString Uhrzeit(double sekunden) {
    return Q(Zeittext(sekunden));
}

} // namespace

// Carries a round's result from the worker back to the window's thread. It
// belongs to no window: a window closed during a round is simply not told.
class Turnierbote : public QObject {
  public:
    // Turns null by itself when the window is destroyed. It is read on the window's thread, so the
    // window cannot vanish between the test and the call.
    QPointer<frmTurnier> fenster;
    // The id of the table's state, not its row: rows move up when a table is taken out during a
    // fetch.
    std::uint64_t id = 0;
};

namespace {

// The fetches of the tournament: one thread a table at the most, so that a
// table that does not answer holds no other back, on any number of cores.
QThreadPool& Abrufer() {
    // Shared by all windows of this kind and outliving them, so closing one does not wait for a
    // table that is slow to answer.
    static QThreadPool pool;
    // The initialiser of a static runs once, so the thread count is set on the first call and not
    // again.
    static const bool eingerichtet = [] {
        pool.setMaxThreadCount(static_cast<int>(MaxTische));
        return true;
    }();
    (void)eingerichtet;
    return pool;
}

} // namespace

// ---------------------------------------------------------------------------
// The ranking as a table.

void Turniermodell::Fuellen(const std::vector<Turnierplatz>& liste,
                            const std::vector<QString>& tischnamen) {
    // The list and the names change within one reset, since each place refers to its table by an
    // index into the names.
    beginResetModel();
    liste_ = liste;
    namen_ = tischnamen;
    endResetModel();
}

// The order of the texts is that of the column enum. A column out of range gives an empty text.
QString Turniermodell::Kopf(int spalte) {
    static const char* const kopf[AnzSpalten] = {"Platz", "Tisch", "Gruppe", "Endvermögen",
                                                 "Anteil"};
    return spalte >= 0 && spalte < AnzSpalten ? QString::fromUtf8(kopf[spalte]) : QString();
}

QString Turniermodell::Text(int zeile, int spalte) const {
    if (zeile < 0 || zeile >= rowCount()) return {};
    const Turnierplatz& p = liste_[static_cast<std::size_t>(zeile)];
    switch (spalte) {
    case Platz:
        return QString::number(p.Platz);
    case Tisch:
        // An index into the names, counted from 0; one beyond them leaves the cell empty.
        return p.Tisch < namen_.size() ? namen_[p.Tisch] : QString();
    case Gruppe:
        return Q(p.Gruppenname);
    case Endvermoegen:
        return QString::number(p.Endvermoegen);
    case Anteil:
        // A place without a share stays blank, which keeps it apart from a share of 0 %.
        return p.Anteil ? QStringLiteral("%1 %").arg(*p.Anteil) : QString();
    }
    return {};
}

// A valid parent means a cell, and cells have no children in a flat table.
int Turniermodell::rowCount(const QModelIndex& p) const {
    return p.isValid() ? 0 : static_cast<int>(liste_.size());
}

int Turniermodell::columnCount(const QModelIndex& p) const {
    return p.isValid() ? 0 : AnzSpalten;
}

QVariant Turniermodell::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return Text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            Qt::AlignVCenter |
            (index.column() == Tisch || index.column() == Gruppe ? Qt::AlignLeft : Qt::AlignRight));
    return {};
}

QVariant Turniermodell::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return Kopf(section);
}

// ---------------------------------------------------------------------------
// The window.

frmTurnier::frmTurnier(Anwendung& anwendung, QWidget* parent) : QWidget(parent), a_(anwendung) {
    setObjectName(QStringLiteral("frmTurnier"));
    setWindowTitle(Titel);
    setFont(Programmschrift(8.25, false));
    HilfeSetzen(this, QStringLiteral("  Alle Tische des Raums in einer Rangliste"));

    grdTische_ = new QTableWidget(0, 3, this);
    grdTische_->setObjectName(QStringLiteral("grdTische"));
    grdTische_->setHorizontalHeaderLabels(
        {QStringLiteral("Tisch"), QStringLiteral("Adresse"), QStringLiteral("Stand")});
    grdTische_->verticalHeader()->hide();
    grdTische_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTische_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTische_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdTische_->setWordWrap(false);
    // The state is read first; a long address gives way, cut in its middle.
    grdTische_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdTische_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdTische_->setTextElideMode(Qt::ElideMiddle);
    grdTische_->setMaximumHeight(150);
    HilfeSetzen(grdTische_, QStringLiteral("  Die Tische des Turniers und ihr Stand"));

    txtName_ = new QLineEdit(this);
    txtName_->setObjectName(QStringLiteral("txtName"));
    txtName_->setPlaceholderText(QStringLiteral("Tisch"));
    txtName_->setMaxLength(40);
    HilfeSetzen(txtName_, QStringLiteral("  Der Name des Tisches in der Rangliste"));
    txtQuelle_ = new QLineEdit(this);
    txtQuelle_->setObjectName(QStringLiteral("txtQuelle"));
    txtQuelle_->setPlaceholderText(QStringLiteral("http://Rechner:Port/… oder Spieldatei"));
    txtQuelle_->setMaxLength(2000);
    HilfeSetzen(txtQuelle_,
                QStringLiteral("  Die Turnieradresse des Tisches oder eine Spieldatei"));

    auto knopf = [this](const char* name, const QString& text, const QString& hilfe) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(QLatin1String(name));
        HilfeSetzen(k, hilfe);
        return k;
    };
    auto* hinzufuegen = knopf("cmdHinzufuegen", QStringLiteral("&Hinzufügen"),
                              QStringLiteral("  Den Tisch mit dieser Adresse hinzufügen"));
    auto* datei = knopf("cmdDatei", QStringLiteral("&Datei …"),
                        QStringLiteral("  Eine Spieldatei als Tisch wählen"));
    auto* eigenes = knopf("cmdEigenes", QStringLiteral("&Eigenes Spiel"),
                          QStringLiteral("  Das Spiel auf dem Spielplan als Tisch hinzufügen"));
    cmdEntfernen_ = knopf("cmdEntfernen", QStringLiteral("E&ntfernen"),
                          QStringLiteral("  Den gewählten Tisch aus dem Turnier nehmen"));
    cmdDrucken_ = knopf("cmdDrucken", QStringLiteral("D&rucken …"),
                        QStringLiteral("  Rangliste drucken oder als PDF-Datei speichern"));
    cmdExportieren_ = knopf("cmdExportieren", QStringLiteral("E&xportieren …"),
                            QStringLiteral("  Rangliste als CSV-Datei speichern"));
    cmdMappe_ = knopf("cmdMappe", QStringLiteral("&Arbeitsmappe …"),
                      QStringLiteral("  Rangliste als Arbeitsmappe (*.xlsx) speichern"));
    auto* ende =
        knopf("cmdEnde", QStringLiteral("&Schließen"), QStringLiteral("  Turnier schließen"));
    connect(hinzufuegen, &QPushButton::clicked, this, &frmTurnier::cmdHinzufuegen_Click);
    // Enter in the address field does the same as the button.
    connect(txtQuelle_, &QLineEdit::returnPressed, this, &frmTurnier::cmdHinzufuegen_Click);
    connect(datei, &QPushButton::clicked, this, &frmTurnier::cmdDatei_Click);
    connect(eigenes, &QPushButton::clicked, this, &frmTurnier::cmdEigenes_Click);
    connect(cmdEntfernen_, &QPushButton::clicked, this, &frmTurnier::cmdEntfernen_Click);
    connect(cmdDrucken_, &QPushButton::clicked, this, &frmTurnier::cmdDrucken_Click);
    connect(cmdExportieren_, &QPushButton::clicked, this, &frmTurnier::cmdExportieren_Click);
    connect(cmdMappe_, &QPushButton::clicked, this, &frmTurnier::cmdMappe_Click);
    connect(ende, &QPushButton::clicked, this, &frmTurnier::cmdEnde_Click);

    grdRangliste_ = new QTableView(this);
    grdRangliste_->setObjectName(QStringLiteral("grdRangliste"));
    grdRangliste_->setModel(&modell_);
    grdRangliste_->verticalHeader()->hide();
    grdRangliste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRangliste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRangliste_->setWordWrap(false);
    grdRangliste_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdRangliste_->horizontalHeader()->setSectionResizeMode(Turniermodell::Gruppe,
                                                            QHeaderView::Stretch);
    HilfeSetzen(grdRangliste_, QStringLiteral("  Alle Gruppen aller Tische nach dem Endvermögen"));

    auto* eingabe = new QGridLayout;
    eingabe->addWidget(new QLabel(QStringLiteral("Name:"), this), 0, 0);
    eingabe->addWidget(txtName_, 0, 1);
    eingabe->addWidget(new QLabel(QStringLiteral("Adresse:"), this), 1, 0);
    eingabe->addWidget(txtQuelle_, 1, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(hinzufuegen);
    knoepfe->addWidget(datei);
    knoepfe->addWidget(eigenes);
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdEntfernen_);
    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdDrucken_);
    unten->addWidget(cmdExportieren_);
    unten->addWidget(cmdMappe_);
    unten->addStretch(1);
    unten->addWidget(ende);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(grdTische_);
    spalte->addLayout(eingabe);
    spalte->addLayout(knoepfe);
    spalte->addWidget(grdRangliste_, 1);
    spalte->addLayout(unten);
    resize(720, 600);

    takt_.setInterval(Takt);
    connect(&takt_, &QTimer::timeout, this, &frmTurnier::Abrufen);
    takt_.start();
    // Brings the empty window into its first state: without tables and ranking, the buttons for
    // removing, printing and exporting are disabled.
    Anzeigen();
}

// Fetches still running are not waited for. Their messenger finds its pointer to the window null
// and drops the result.
frmTurnier::~frmTurnier() = default;

// Replaces the whole list. Of several tables with the same source the first stays, and those
// beyond MaxTische are left out without a message. Sources are taken as they come, without the
// trimming and the address check of TischHinzufuegen.
void frmTurnier::setTische(const std::vector<Turniertisch>& tische) {
    tische_.clear();
    for (const Turniertisch& t : tische)
        if (tische_.size() < MaxTische &&
            std::none_of(tische_.begin(), tische_.end(),
                         [&](const Turniertisch& d) { return d.quelle == t.quelle; }))
            tische_.push_back(t);
    // All states start anew, so figures fetched for the former list do not turn up under another
    // table.
    zustand_.clear();
    for (std::size_t i = 0; i < tische_.size(); ++i)
        zustand_.push_back(NeuerZustand());
    ListeGeaendert();
}

// Returns false when the table is refused, after a message. True means that the source is in the
// list, whether added now or there before, so the callers can clear their fields.
bool frmTurnier::TischHinzufuegen(const Turniertisch& neu) {
    Turniertisch t = neu;
    // Trimmed before the comparison below, or the same address with a space behind it would count
    // as a second table.
    t.quelle = t.quelle.trimmed();
    t.name = t.name.trimmed();
    const std::string q = t.quelle.toStdString();
    // What IstAdresse does not take for an address, such as a file's path or the empty source of
    // the own game, passes on.
    if (IstAdresse(q) && !t.quelle.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)) {
        a_.plattform().Nachricht(QStringLiteral("Ein Tisch wird nur über http:// abgerufen."),
                                 Symbol::Ausrufezeichen, Knoepfe::OK, Titel);
        return false;
    }
    // The comparison is exact: addresses that differ just in letter case are two tables.
    if (std::any_of(tische_.begin(), tische_.end(),
                    [&](const Turniertisch& d) { return d.quelle == t.quelle; }))
        return true;
    if (tische_.size() >= MaxTische) {
        a_.plattform().Nachricht(QStringLiteral("Mehr als %1 Tische gehen nicht.").arg(MaxTische),
                                 Symbol::Ausrufezeichen, Knoepfe::OK, Titel);
        return false;
    }
    // The number is that of the row the table is about to get: with two tables in the list the
    // next is "Tisch 3". An empty source stands for the game on the board.
    if (t.name.isEmpty())
        t.name = t.quelle.isEmpty() ? QStringLiteral("Eigener Tisch")
                                    : QStringLiteral("Tisch %1").arg(tische_.size() + 1);
    // Both lists grow before ListeGeaendert, which goes through them with one index.
    tische_.push_back(t);
    zustand_.push_back(NeuerZustand());
    ListeGeaendert();
    // The row exists only once ListeGeaendert has redrawn the grid.
    grdTische_->selectRow(static_cast<int>(tische_.size()) - 1);
    return true;
}

// Shows the list before it tells others, then fetches at once, so a new table need not wait for
// the timer.
void frmTurnier::ListeGeaendert() {
    Anzeigen();
    emit tischeGeaendert();
    Abrufen();
}

void frmTurnier::Abrufen() {
    // The own game's text, made when the first table needs it and at most once a round. It is
    // written here on the window's thread, because the game may change while a worker runs.
    std::string eigenes;
    for (std::size_t i = 0; i < tische_.size(); ++i) {
        Zustand& z = zustand_[i];
        // One fetch at a time for each table: one that takes 30 seconds is passed over by the
        // rounds in between instead of piling up requests.
        if (z.unterwegs) continue;
        z.unterwegs = true;
        const std::string quelle = tische_[i].quelle.toStdString();
        // The host's own game as a table would send it: the file of the game
        // as it stands, read and recomputed like every other.
        if (quelle.empty() && eigenes.empty()) eigenes = SpielDateiText(a_.spiel());
        // Created on the window's thread and therefore living there, which is what makes the
        // queued call below run on that thread.
        auto* bote = new Turnierbote;
        bote->fenster = this;
        bote->id = z.id;
        // The worker gets copies of the source, the bytes and the limits. It must not touch the
        // window's members, which may change or be gone meanwhile.
        Abrufer().start(
            [bote, quelle, bytes = quelle.empty() ? eigenes : std::string(), g = grenzen] {
                // The source is handed over as a list of one, so the single result is at the
                // front.
                Tischwertung w = quelle.empty() ? TischspielWerten(bytes)
                                                : std::move(TischeWerten({quelle}, g).front());
                // Queued, so that the result is handled by the event loop of the messenger's
                // thread and not on the worker.
                QMetaObject::invokeMethod(
                    bote,
                    [bote, w = std::move(w)]() mutable {
                        if (bote->fenster) bote->fenster->Beantwortet(bote->id, std::move(w));
                        // The messenger has no parent and serves one fetch, so it is deleted here
                        // whether or not the window still exists.
                        bote->deleteLater();
                    },
                    Qt::QueuedConnection);
            });
    }
}

// Sorts an answer into three cases: read, not reached, or reached but not readable. The last good
// figures are replaced in the first case alone, so a table that drops out keeps its places in the
// ranking.
void frmTurnier::Beantwortet(std::uint64_t id, Tischwertung w) {
    // A table taken out meanwhile is not told.
    const auto it = std::find_if(zustand_.begin(), zustand_.end(),
                                 [id](const Zustand& z) { return z.id == id; });
    if (it == zustand_.end()) return;
    Zustand& z = *it;
    // Lets the next round fetch this table again, after a failure too.
    z.unterwegs = false;
    // Counts failed answers as well; 0 means that none has come yet, see stand().
    ++z.antworten;
    z.fehler = Q(w.Fehler);
    const double jetzt = a_.plattform().tageszeit();
    if (w.gelesen()) {
        // Moves the result away, so w must not be read after this line.
        z.letzte = std::move(w);
        z.stand = jetzt;
        z.wegSeit = -1;
    } else if (!w.erreicht) {
        // Keeps the time of the first failure in a row: failures at 36000 and 36002 seconds both
        // show "since" 36000. Any answer that reaches the table sets it back to -1.
        if (z.wegSeit < 0) z.wegSeit = jetzt;
    } else {
        z.wegSeit = -1;
    }
    Anzeigen();
}

int frmTurnier::antworten(int tisch) const {
    return tisch >= 0 && tisch < static_cast<int>(zustand_.size())
               ? zustand_[static_cast<std::size_t>(tisch)].antworten
               : 0;
}

// The order of the tests counts. An unreachable table usually has an error text too, but the line
// shows since when it is away, and Anzeigen puts the error into the tooltip.
QString frmTurnier::stand(int tisch) const {
    if (tisch < 0 || tisch >= static_cast<int>(zustand_.size())) return {};
    const Zustand& z = zustand_[static_cast<std::size_t>(tisch)];
    if (z.antworten == 0) return QStringLiteral("wird abgerufen …");
    if (z.wegSeit >= 0) return QStringLiteral("nicht erreichbar seit ") + Uhrzeit(z.wegSeit);
    if (!z.fehler.isEmpty()) return z.fehler;
    return QStringLiteral("Stand ") + Uhrzeit(z.stand);
}

// In the order of tische_, as Turnierplatz::Tisch is an index into it.
std::vector<QString> frmTurnier::tischnamen() const {
    std::vector<QString> namen;
    for (const Turniertisch& t : tische_)
        namen.push_back(t.name);
    return namen;
}

void frmTurnier::Anzeigen() {
    // One slot for each table, left empty where nothing has been read yet. If the second of three
    // has not answered, the third still has index 2 and the places point to the right names.
    std::vector<Tischwertung> letzte(tische_.size());
    for (std::size_t i = 0; i < tische_.size(); ++i)
        if (zustand_[i].letzte) letzte[i] = *zustand_[i].letzte;
    rangliste_ = TurnierRangliste(letzte);
    modell_.Fuellen(rangliste_, tischnamen());
    // Sent after rangliste_ is new, so a receiver that calls saalzeilen() gets the current places.
    emit ranglisteGeaendert();

    // Read before the row count changes, which may take the current row away; it is selected again
    // below if it still exists.
    const int gewaehlt = grdTische_->currentRow();
    grdTische_->setRowCount(static_cast<int>(tische_.size()));
    for (int r = 0; r < static_cast<int>(tische_.size()); ++r) {
        const Turniertisch& t = tische_[static_cast<std::size_t>(r)];
        const Zustand& z = zustand_[static_cast<std::size_t>(r)];
        const QString zellen[] = {t.name, t.quelle.isEmpty() ? EigenesSpiel : t.quelle, stand(r)};
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem* zelle = grdTische_->item(r, c);
            // Cells are made once and then given new text, as this runs for every answer of every
            // table.
            if (!zelle) {
                zelle = new QTableWidgetItem;
                grdTische_->setItem(r, c, zelle);
            }
            zelle->setText(zellen[c]);
        }
        grdTische_->item(r, 1)->setToolTip(zellen[1]);
        // Why it cannot be reached, and its last figures' time.
        QString tipp = z.wegSeit >= 0 ? z.fehler : QString();
        // A table that was never read has no last figures to date.
        if (z.wegSeit >= 0 && z.stand >= 0)
            tipp += QStringLiteral("\nletzter Stand ") + Uhrzeit(z.stand);
        grdTische_->item(r, 2)->setToolTip(tipp);
        // Dark red marks a table that is away or answered with an error. One that has not answered
        // yet keeps the normal text colour.
        grdTische_->item(r, 2)->setForeground(z.antworten > 0 &&
                                                      (z.wegSeit >= 0 || !z.fehler.isEmpty())
                                                  ? QColor(0xA0, 0, 0)
                                                  : palette().color(QPalette::Text));
    }
    if (gewaehlt >= 0 && gewaehlt < grdTische_->rowCount()) grdTische_->selectRow(gewaehlt);
    cmdEntfernen_->setEnabled(!tische_.empty());
    // These depend on the ranking, not on the tables: a list whose tables have not been read has
    // nothing to print.
    cmdDrucken_->setEnabled(!rangliste_.empty());
    cmdExportieren_->setEnabled(!rangliste_.empty());
    cmdMappe_->setEnabled(!rangliste_.empty());
}

std::vector<seiten::Turnierzeile> frmTurnier::saalzeilen() const {
    std::vector<seiten::Turnierzeile> zeilen;
    for (const Turnierplatz& p : rangliste_) {
        const std::string tisch =
            p.Tisch < tische_.size() ? tische_[p.Tisch].name.toStdString() : std::string();
        // The index counts from 0 and the row's table number from 1. Group "Nord" of the table
        // with index 1, named "Saal", becomes table 2 with the text "Nord (Saal)".
        zeilen.push_back({static_cast<int>(p.Tisch) + 1, p.Gruppe,
                          p.Gruppenname + " (" + tisch + ")", p.Endvermoegen, p.Platz, p.Anteil});
    }
    return zeilen;
}

void frmTurnier::cmdHinzufuegen_Click() {
    // Caught here because TischHinzufuegen takes an empty source for the own game.
    if (txtQuelle_->text().trimmed().isEmpty()) {
        a_.plattform().Nachricht(QStringLiteral("Erst die Adresse des Tisches eingeben."),
                                 Symbol::Information, Knoepfe::OK, Titel);
        return;
    }
    // After a refusal the fields keep their text, so it can be corrected.
    if (TischHinzufuegen({txtName_->text(), txtQuelle_->text()})) {
        txtName_->clear();
        txtQuelle_->clear();
    }
}

void frmTurnier::cmdDatei_Click() {
    // The file choice is a function set from outside; without one the button does nothing. An
    // empty path ends the click as well.
    if (!DateiWaehlen) return;
    const std::string pfad = DateiWaehlen();
    if (pfad.empty()) return;
    if (TischHinzufuegen({txtName_->text(), Q(pfad)})) txtName_->clear();
}

void frmTurnier::cmdEigenes_Click() {
    // The empty source marks the own game. A second click finds it in the list already and adds
    // nothing.
    if (TischHinzufuegen({txtName_->text(), QString()})) txtName_->clear();
}

void frmTurnier::cmdEntfernen_Click() {
    const int i = grdTische_->currentRow();
    if (i < 0 || i >= static_cast<int>(tische_.size())) return;
    // Table and state go at the same index. A fetch still under way for them ends in Beantwortet,
    // which no longer finds the id.
    tische_.erase(tische_.begin() + i);
    zustand_.erase(zustand_.begin() + i);
    // Takes out the very row, so that Anzeigen reads a current row that fits the shortened list.
    grdTische_->removeRow(i);
    ListeGeaendert();
}

void frmTurnier::cmdEnde_Click() {
    FensterSchliessen(this);
}

void frmTurnier::cmdDrucken_Click() {
    a_.druckdienst().Drucken(
        Programmtitel + QStringLiteral(" - ") + Titel, [this](QPrinter& p) { return Drucken(p); },
        QStringLiteral("Die Rangliste konnte nicht gedruckt werden."));
}

// Puts one line for each table, its name and state, with the ranking, so the sheet tells how
// current the figures of each table are.
bool frmTurnier::Drucken(QPrinter& drucker) {
    QString tischzeilen;
    for (int t = 0; t < static_cast<int>(tische_.size()); ++t)
        tischzeilen += (t ? QStringLiteral("\n") : QString()) +
                       tische_[static_cast<std::size_t>(t)].name + QStringLiteral(": ") + stand(t);
    return RanglisteDrucken(
        drucker, a_, Titel, modell_,
        [](int c) { return c == Turniermodell::Tisch || c == Turniermodell::Gruppe; }, tischzeilen);
}

void frmTurnier::cmdExportieren_Click() {
    RanglisteExportieren(a_, Titel, ZielWaehlen,
                         [this](const std::string& pfad) { return Exportieren(pfad); });
}

void frmTurnier::cmdMappe_Click() {
    // Same path as the CSV export, with its own choice of target, its own writer and the file
    // ending.
    RanglisteExportieren(
        a_, Titel, MappeWaehlen, [this](const std::string& pfad) { return MappeExportieren(pfad); },
        QStringLiteral(".xlsx"));
}

// Returns the result of DateiErsetzen unchanged. The names go along in table order, since the
// places carry just the table's index.
int frmTurnier::Exportieren(const std::string& pfad) {
    std::vector<std::string> namen;
    for (const QString& n : tischnamen())
        namen.push_back(n.toStdString());
    return DateiErsetzen(pfad, TurnierCsv(rangliste_, namen));
}

int frmTurnier::MappeExportieren(const std::string& pfad) {
    std::vector<std::string> namen;
    for (const QString& n : tischnamen())
        namen.push_back(n.toStdString());
    return TurniermappeSchreiben(rangliste_, namen, pfad);
}

} // namespace varlo::ui
