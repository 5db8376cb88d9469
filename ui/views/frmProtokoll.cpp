/*
 * Shows the game's log as a table that can be filtered, searched, copied, printed and exported.
 * The model holds no texts, only the indices of the log entries that pass the filter, newest
 * first, and reads each cell from the session's log when asked. A change in the session reaches
 * the window's Nachfuehren, which either lets the model catch up in small steps or, when groups,
 * years or names differ, refills the filter boxes and filters anew. Copying, printing and export
 * work on the model's rows, so they follow the filter.
 */
#include "frmProtokoll.h"

#include "persistence/csv.h"
#include "persistence/dateisystem.h"
#include "persistence/protokollcsv.h"
#include "ui/common/anwendung.h"
#include "ui/common/druckdienst.h"
#include "ui/platform/plattform.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

namespace varlo::ui {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

Protokollmodell::Protokollmodell(Anwendung& anwendung, QObject* parent)
    : QAbstractTableModel(parent), a_(anwendung) {}

// The one source of cell text for display, tooltip, search, copying and printing, so all of them
// agree. The index i counts log entries, not table rows; eintragsindex turns a row into it.
QString Protokollmodell::zelle(std::size_t i, int spalte) const {
    const Protokolleintrag& e = a_.sitzung().protokoll().eintrag(i);
    const Spiel& s = a_.spiel();
    switch (spalte) {
    case Zeit:
        return Q(e.Zeit);
    case Spieluhr:
        return Q(e.Spieluhr);
    case Gruppe:
        // An entry may name a group that the current game does not have; the check on gueltig
        // leaves its cell empty instead of looking up a name out of range.
        return e.Gruppe >= 1 && s.Gruppenname.gueltig(e.Gruppe) ? Q(s.Gruppenname(e.Gruppe))
                                                                : QString();
    case Jahr:
        return e.Jahr >= 1 ? QString::number(Kalenderjahr(e.Jahr)) : QString();
    case Text:
        return Q(e.Text);
    case Begruendung:
        return Q(e.Begruendung);
    default:
        return {};
    }
}

// The filters add up: an entry must pass every one that is set, with 0 standing for all groups or
// all years. Entries of the whole game carry group 0, so choosing group 2 hides them too. The
// plain comparisons come first, because the search has to build the texts of the cells.
bool Protokollmodell::passt(std::size_t i) const {
    const Protokolleintrag& e = a_.sitzung().protokoll().eintrag(i);
    if (nurKorrekturen_ && !e.Korrektur) return false;
    if (gruppe_ != 0 && e.Gruppe != gruppe_) return false;
    if (jahr_ != 0 && e.Jahr != jahr_) return false;
    if (suche_.isEmpty()) return true;
    // Searches the text as displayed: a year is found by its calendar year, not by its number
    // within the game.
    for (int c = 0; c < Spalten; ++c)
        if (zelle(i, c).contains(suche_, Qt::CaseInsensitive)) return true;
    return false;
}

// Rebuilds the row list from scratch inside a model reset, which costs the view its selection. It
// also records the state of the log it has seen, which Nachziehen later compares with; leaving out
// one of these fields would make the next update start from a wrong base.
void Protokollmodell::Filtern(int gruppe, int jahr, const QString& suche) {
    gruppe_ = gruppe;
    jahr_ = jahr;
    suche_ = suche;
    const Spielprotokoll& p = a_.sitzung().protokoll();
    beginResetModel();
    zeilen_.clear();
    // The index is unsigned, so the test comes before the decrement: with 3 entries i takes the
    // values 2, 1, 0, and with none the body is skipped.
    for (std::size_t i = p.anzahl(); i-- > 0;)
        if (passt(i)) zeilen_.push_back(i);
    endResetModel();
    weg_ = p.weggelassen();
    anzahl_ = p.anzahl();
    fassung_ = a_.sitzung().protokollfassung();
    namen_ = a_.spiel().Gruppenname;
}

void Protokollmodell::setNurKorrekturen(bool nur) {
    nurKorrekturen_ = nur;
    Filtern(gruppe_, jahr_, suche_);
}

// Brings the rows up to date without a reset, so that selection and scrolling can survive.
// Example: 5 entries were known, now 2 have been dropped and 6 are held. The rows 4 3 2 1 0 lose 1
// and 0, the rest move down by 2 to become 2 1 0, and the new entries 5 4 3 go in front.
void Protokollmodell::Nachziehen() {
    const Spielprotokoll& p = a_.sitzung().protokoll();
    const std::uint64_t weg = p.weggelassen();
    // Small steps work only if the log has merely grown at its end and lost entries at its start.
    // A new protokollfassung, a counter that ran backwards, more entries dropped than were known,
    // or changed group names call for a full rebuild. The bounds also keep the unsigned
    // subtractions below from wrapping round.
    if (fassung_ != a_.sitzung().protokollfassung() || weg < weg_ ||
        weg + p.anzahl() < weg_ + anzahl_ || weg - weg_ > anzahl_ ||
        !(namen_ == a_.spiel().Gruppenname)) {
        Filtern(gruppe_, jahr_, suche_);
        return;
    }
    // Dropped entries are the oldest: at the end of the rows.
    const auto fort = static_cast<std::size_t>(weg - weg_);
    std::size_t bleiben = zeilen_.size();
    while (bleiben > 0 && zeilen_[bleiben - 1] < fort)
        --bleiben;
    if (bleiben < zeilen_.size()) {
        beginRemoveRows({}, static_cast<int>(bleiben), static_cast<int>(zeilen_.size()) - 1);
        zeilen_.resize(bleiben);
        endRemoveRows();
    }
    // The log counts from its oldest remaining entry, so each kept index falls by the number
    // dropped. The rows with smaller indices had to go first, or they would wrap below zero.
    for (std::size_t& z : zeilen_)
        z -= fort;
    std::vector<std::size_t> neu;
    // The entries known before now end at anzahl_ - fort; everything from there on is new. Walking
    // down from the last one keeps the newest in front.
    for (std::size_t i = p.anzahl(); i-- > anzahl_ - fort;)
        if (passt(i)) neu.push_back(i);
    if (!neu.empty()) {
        beginInsertRows({}, 0, static_cast<int>(neu.size()) - 1);
        zeilen_.insert(zeilen_.begin(), neu.begin(), neu.end());
        endInsertRows();
    }
    weg_ = weg;
    anzahl_ = p.anzahl();
}

// A table has no child rows, so a valid parent gets 0, as Qt expects of flat models; columnCount
// does the same.
int Protokollmodell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(zeilen_.size());
}

int Protokollmodell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Spalten;
}

QVariant Protokollmodell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= Spalten) return {};
    if (role == Qt::BackgroundRole || role == Qt::FontRole) {
        // Corrections stand out from the other entries: amber, the year bold.
        if (!a_.sitzung().protokoll().eintrag(eintragsindex(index.row())).Korrektur) return {};
        if (role == Qt::BackgroundRole) return QColor(255, 236, 179);
        if (index.column() != Jahr) return {};
        QFont fett;
        fett.setBold(true);
        return fett;
    }
    // The full text of the cell, since the view may cut it off; corrections are marked in words
    // here as well as by colour.
    if (role == Qt::ToolTipRole) {
        const std::size_t i = eintragsindex(index.row());
        const QString text = zelle(i, index.column());
        return a_.sitzung().protokoll().eintrag(i).Korrektur ? QStringLiteral("Korrektur – ") + text
                                                             : text;
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    return zelle(eintragsindex(index.row()), index.column());
}

QVariant Protokollmodell::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // The order must match the column numbers that zelle switches on.
    static const char* const Koepfe[Spalten] = {"Uhrzeit", "Spieluhr", "Gruppe",
                                                "Jahr",    "Änderung", "Begründung"};
    return section >= 0 && section < Spalten ? QString::fromUtf8(Koepfe[section]) : QVariant();
}

frmProtokoll::frmProtokoll(Anwendung& anwendung, QWidget* parent)
    : QWidget(parent), a_(anwendung), modell_(anwendung, this) {
    setObjectName(QStringLiteral("frmProtokoll"));
    setWindowTitle(QStringLiteral("Spielprotokoll"));

    cboGruppe_ = new QComboBox(this);
    cboGruppe_->setObjectName(QStringLiteral("cboGruppe"));
    cboGruppe_->setAccessibleName(QStringLiteral("Nur diese Gruppe zeigen"));
    cboJahr_ = new QComboBox(this);
    cboJahr_->setObjectName(QStringLiteral("cboJahr"));
    cboJahr_->setAccessibleName(QStringLiteral("Nur dieses Jahr zeigen"));
    txtSuche_ = new QLineEdit(this);
    txtSuche_->setObjectName(QStringLiteral("txtSuche"));
    txtSuche_->setAccessibleName(QStringLiteral("Im Spielprotokoll suchen"));
    txtSuche_->setPlaceholderText(QStringLiteral("Suchen …"));
    txtSuche_->setClearButtonEnabled(true);

    lstProtokoll_ = new QTableView(this);
    lstProtokoll_->setObjectName(QStringLiteral("lstProtokoll"));
    lstProtokoll_->setAccessibleName(QStringLiteral("Spielprotokoll"));
    lstProtokoll_->setModel(&modell_);
    lstProtokoll_->verticalHeader()->hide();
    lstProtokoll_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstProtokoll_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstProtokoll_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Off because SpaltenAnpassen itself decides which columns take up the spare width.
    lstProtokoll_->horizontalHeader()->setStretchLastSection(false);
    // Long changes and reasons wrap onto a second line (the tooltip has all).
    lstProtokoll_->setWordWrap(true);
    lstProtokoll_->setTextElideMode(Qt::ElideRight);
    lstProtokoll_->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    lstProtokoll_->verticalHeader()->setDefaultSectionSize(fontMetrics().lineSpacing() + 8);
    chkKorrekturen_ = new QCheckBox(QStringLiteral("nur &Korrekturen"), this);
    chkKorrekturen_->setObjectName(QStringLiteral("chkKorrekturen"));

    cmdBegruendung_ = new QPushButton(QStringLiteral("&Begründung …"), this);
    cmdBegruendung_->setObjectName(QStringLiteral("cmdBegruendung"));
    auto* cmdDrucken = new QPushButton(QStringLiteral("&Drucken …"), this);
    cmdDrucken->setObjectName(QStringLiteral("cmdDrucken"));
    auto* cmdExport = new QPushButton(QStringLiteral("&CSV …"), this);
    cmdExport->setObjectName(QStringLiteral("cmdExport"));

    auto* filter = new QHBoxLayout;
    filter->addWidget(cboGruppe_);
    filter->addWidget(cboJahr_);
    filter->addWidget(txtSuche_, 1);
    filter->addWidget(chkKorrekturen_);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdBegruendung_);
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdDrucken);
    knoepfe->addWidget(cmdExport);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(filter);
    spalte->addWidget(lstProtokoll_, 1);
    spalte->addLayout(knoepfe);

    auto* kopieren = new QAction(this);
    kopieren->setShortcut(QKeySequence::Copy);
    // Limits the copy shortcut to the table and its children, so the search field keeps its own
    // copying.
    kopieren->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    lstProtokoll_->addAction(kopieren);
    connect(kopieren, &QAction::triggered, this, &frmProtokoll::Kopieren);

    connect(lstProtokoll_, &QTableView::doubleClicked, this, &frmProtokoll::lstProtokoll_DblClick);
    connect(cmdBegruendung_, &QPushButton::clicked, this, &frmProtokoll::cmdBegruendung_Click);
    connect(cmdDrucken, &QPushButton::clicked, this, &frmProtokoll::cmdDrucken_Click);
    connect(cmdExport, &QPushButton::clicked, this, &frmProtokoll::cmdExport_Click);
    connect(cboGruppe_, &QComboBox::currentIndexChanged, this, &frmProtokoll::Filtern);
    connect(cboJahr_, &QComboBox::currentIndexChanged, this, &frmProtokoll::Filtern);
    connect(txtSuche_, &QLineEdit::textChanged, this, &frmProtokoll::Filtern);
    // Goes straight to the model, which filters again with the group, year and search text it
    // remembers.
    connect(chkKorrekturen_, &QCheckBox::toggled, &modell_, &Protokollmodell::setNurKorrekturen);
    // Rows grow to their wrapped texts as they come in sight.
    auto zeilen = [this] {
        // Queued, so that the view has dealt with the change before rows are measured, and so that
        // a scroll bar moved by the resizing does not call the method again from within itself.
        QMetaObject::invokeMethod(this, &frmProtokoll::ZeilenAnpassen, Qt::QueuedConnection);
    };
    connect(&modell_, &QAbstractItemModel::modelReset, this, zeilen);
    connect(&modell_, &QAbstractItemModel::rowsInserted, this, zeilen);
    connect(lstProtokoll_->verticalScrollBar(), &QScrollBar::valueChanged, this, zeilen);
    connect(lstProtokoll_->horizontalHeader(), &QHeaderView::sectionResized, this, zeilen);
    connect(&a_.sitzung(), &Spielsitzung::geaendert, this, &frmProtokoll::Nachfuehren);

    resize(sizeHint());
    Nachfuehren();
}

// Wide enough for every column, as its sub-window first opens.
QSize frmProtokoll::sizeHint() const {
    return {900, 400};
}

// Fits only the rows in sight, from the top one to the first that begins below the viewport, so a
// long log does not have to be measured whole. With no rows rowAt gives -1, which is raised to 0,
// and the loop ends at once.
void frmProtokoll::ZeilenAnpassen() {
    const int hoehe = lstProtokoll_->viewport()->height();
    const int erste = std::max(0, lstProtokoll_->rowAt(0));
    for (int z = erste; z < modell_.rowCount(); ++z) {
        lstProtokoll_->resizeRowToContents(z);
        if (lstProtokoll_->rowViewportPosition(z) > hoehe) break;
    }
}

// Runs after every change of the session. As long as the number of groups, the number of years and
// the names are the same, the filter boxes stay as they are and only the model catches up.
void frmProtokoll::Nachfuehren() {
    const Spiel& s = a_.spiel();
    if (s.AnzGruppen == gruppen_ && s.AnzJahre == jahre_ && namen_ == s.Gruppenname) {
        modell_.Nachziehen();
        return;
    }
    gruppen_ = s.AnzGruppen;
    jahre_ = s.AnzJahre;
    namen_ = s.Gruppenname;
    // Clearing and refilling would otherwise send currentIndexChanged and filter with half-filled
    // boxes; the single call of Filtern at the end replaces all of that.
    const QSignalBlocker g(cboGruppe_), j(cboJahr_);
    const int gruppe = cboGruppe_->currentIndex(), jahr = cboJahr_->currentIndex();
    cboGruppe_->clear();
    cboGruppe_->addItem(QStringLiteral("Alle Gruppen"));
    for (int i = 1; i <= s.AnzGruppen; ++i)
        cboGruppe_->addItem(Q(s.Gruppenname(i)));
    cboJahr_->clear();
    cboJahr_->addItem(QStringLiteral("Alle Jahre"));
    for (int y = 1; y <= s.AnzJahre; ++y)
        cboJahr_->addItem(QString::number(Kalenderjahr(y)));
    // The choice is kept by position. With 4 groups the box has 5 items, so a former choice of 5
    // falls back to 0, all groups; so does the -1 of a box that was still empty.
    cboGruppe_->setCurrentIndex(gruppe >= 0 && gruppe < cboGruppe_->count() ? gruppe : 0);
    cboJahr_->setCurrentIndex(jahr >= 0 && jahr < cboJahr_->count() ? jahr : 0);
    SpaltenAnpassen();
    Filtern();
}

// Gives the short columns the width of a sample text or of their title, whichever is wider, plus a
// margin. It measures the current group names, so it has to run again when these change.
void frmProtokoll::SpaltenAnpassen() {
    const QFontMetrics m = lstProtokoll_->fontMetrics();
    const int rand = 16;
    QHeaderView* kopf = lstProtokoll_->horizontalHeader();
    auto breite = [&](const QString& muster, int spalte) {
        const QString titel = modell_.headerData(spalte, Qt::Horizontal).toString();
        return std::max(m.horizontalAdvance(muster), m.horizontalAdvance(titel)) + rand;
    };
    // Fixed widths can be set only while a section is not stretched; the two text columns are
    // switched to stretching afterwards.
    kopf->setSectionResizeMode(QHeaderView::Interactive);
    kopf->resizeSection(Protokollmodell::Zeit, breite(QStringLiteral("88.88.8888 88:88:88"), 0));
    kopf->resizeSection(Protokollmodell::Spieluhr, breite(QStringLiteral("88:88:88"), 1));
    kopf->resizeSection(Protokollmodell::Jahr, breite(QStringLiteral("8888"), 3));
    // The longest group name, whole.
    QString lang;
    const Spiel& s = a_.spiel();
    for (int g = 1; g <= s.AnzGruppen && s.Gruppenname.gueltig(g); ++g)
        if (m.horizontalAdvance(Q(s.Gruppenname(g))) > m.horizontalAdvance(lang))
            lang = Q(s.Gruppenname(g));
    kopf->resizeSection(Protokollmodell::Gruppe, breite(lang, 2));
    // The change and the reason share the rest, the change the larger part.
    kopf->setSectionResizeMode(Protokollmodell::Text, QHeaderView::Stretch);
    kopf->setSectionResizeMode(Protokollmodell::Begruendung, QHeaderView::Stretch);
}

// The position in each box is the filter value itself: item 0 means all, item 3 means group 3 or
// year 3. A box without a selection reports -1, which counts as all.
void frmProtokoll::Filtern() {
    modell_.Filtern(std::max(0, cboGruppe_->currentIndex()), std::max(0, cboJahr_->currentIndex()),
                    txtSuche_->text().trimmed());
}

// Moves the game's selection to the group and year of the entry. For an entry with group 3 and no
// year, while year 5 is shown, it selects group 3 in year 5. Entries with neither leave the
// selection alone.
void frmProtokoll::lstProtokoll_DblClick(const QModelIndex& index) {
    if (!index.isValid()) return;
    const Protokolleintrag& e =
        a_.sitzung().protokoll().eintrag(modell_.eintragsindex(index.row()));
    if (e.Gruppe == 0 && e.Jahr == 0) return;
    // An entry of the whole game keeps the group shown; one without a year its year.
    a_.sitzung().AuswahlSetzen(e.Gruppe != 0 ? e.Gruppe : a_.spiel().AktGruppe,
                               e.Jahr != 0 ? e.Jahr : a_.spiel().AktJahr);
}

void frmProtokoll::cmdBegruendung_Click() {
    const QModelIndex aktuell = lstProtokoll_->currentIndex();
    if (!aktuell.isValid()) {
        a_.HilfeZeigen(QStringLiteral("Erst einen Eintrag wählen, dann die Begründung schreiben."));
        return;
    }
    const Spielprotokoll& p = a_.sitzung().protokoll();
    const std::size_t i = modell_.eintragsindex(aktuell.row());
    // Taken before the dialog opens, because an index shifts when old entries are dropped. After
    // the input the entry is addressed by this number alone.
    const std::uint64_t nummer = p.nummer(i);
    const std::optional<QString> grund = a_.plattform().Eingabe(
        QStringLiteral("Begründung"), QStringLiteral("Warum? (%1)").arg(Q(p.eintrag(i).Text)),
        Q(p.eintrag(i).Begruendung));
    // No value means the dialog was cancelled. An empty text is still an answer and is passed on.
    if (!grund) return;
    a_.sitzung().BegruendungSetzen(nummer, *grund);
}

void frmProtokoll::Kopieren() {
    QModelIndexList zeilen = lstProtokoll_->selectionModel()->selectedRows();
    // The selection model returns rows in no promised order; sorting restores the order of the
    // table.
    std::sort(zeilen.begin(), zeilen.end());
    QString text;
    for (const QModelIndex& z : zeilen) {
        QStringList felder;
        for (int c = 0; c < Protokollmodell::Spalten; ++c)
            felder << modell_.zelle(modell_.eintragsindex(z.row()), c);
        text += felder.join(u'\t') + u'\n';
    }
    // With nothing selected the clipboard keeps what it holds.
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

// Builds an HTML table of the rows shown and lets QTextDocument break it into pages. File name and
// cell texts are escaped, since a character such as < in a reason would otherwise be read as
// markup.
bool frmProtokoll::Drucken(QPrinter& drucker) {
    QString html = QStringLiteral("<h3>Spielprotokoll</h3>");
    const std::string& datei = a_.werte().Dateiname;
    if (!datei.empty()) html += QStringLiteral("<p>%1</p>").arg(Q(datei).toHtmlEscaped());
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr>");
    for (int c = 0; c < Protokollmodell::Spalten; ++c)
        html += QStringLiteral("<th>%1</th>").arg(modell_.headerData(c, Qt::Horizontal).toString());
    html += QStringLiteral("</tr>");
    for (int z = 0; z < modell_.rowCount(); ++z) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < Protokollmodell::Spalten; ++c)
            html += QStringLiteral("<td>%1</td>")
                        .arg(modell_.zelle(modell_.eintragsindex(z), c).toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    QTextDocument dokument;
    dokument.setHtml(html);
    // QTextDocument::print returns nothing, so an unusable printer has to be noticed beforehand.
    if (!DruckerGueltig(drucker)) return false;
    dokument.print(&drucker);
    return true;
}

void frmProtokoll::cmdDrucken_Click() {
    a_.druckdienst().Drucken(
        Programmtitel + QStringLiteral(" - Spielprotokoll"),
        [this](QPrinter& p) { return Drucken(p); },
        QStringLiteral("Das Spielprotokoll konnte nicht gedruckt werden."));
}

void frmProtokoll::cmdExport_Click() {
    const std::string& datei = a_.werte().Dateiname;
    // A game file spiele/Runde.2.dat suggests spiele/Runde.2-Protokoll.csv, because
    // completeBaseName cuts only at the last dot. A game without a file name gets a suggestion in
    // the home directory.
    const QString vorschlag =
        datei.empty() ? QDir::home().filePath(QStringLiteral("Spielprotokoll.csv"))
                      : QFileInfo(Q(datei)).dir().filePath(QFileInfo(Q(datei)).completeBaseName() +
                                                           QStringLiteral("-Protokoll.csv"));
    const std::optional<QString> ziel = a_.plattform().Eingabe(
        QStringLiteral("Spielprotokoll als CSV"), QStringLiteral("Speichern unter:"), vorschlag);
    if (!ziel || ziel->trimmed().isEmpty()) return;
    // The entries shown, oldest first, as varlo-cli writes them.
    const Spielprotokoll& p = a_.sitzung().protokoll();
    std::string text = MitBom(ProtokollCsvKopf);
    // The rows run from newest to oldest, so they are walked from the bottom up.
    for (int z = modell_.rowCount(); z-- > 0;) {
        const std::size_t i = modell_.eintragsindex(z);
        text += ProtokollCsvZeile(p.eintrag(i), a_.spiel(), p.nummer(i) + 1);
    }
    // The whole text is assembled first and handed over in one call; 0 means success, any other
    // code goes into the message.
    if (const int code = DateiErsetzen(ziel->trimmed().toStdString(), text); code != 0)
        a_.plattform().Nachricht(
            QStringLiteral("Das Spielprotokoll konnte nicht gespeichert werden (Fehler %1).")
                .arg(code),
            Symbol::Ausrufezeichen, Knoepfe::OK, Programmtitel);
    else
        a_.HilfeZeigen(QStringLiteral("Spielprotokoll gespeichert unter ") + ziel->trimmed());
}

} // namespace varlo::ui
