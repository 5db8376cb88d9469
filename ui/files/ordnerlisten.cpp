/*
 * Fills two list widgets from the file system and turns their key, mouse and focus events into
 * signals. The folder list climbs from a wished path to a folder it can show and lists that
 * folder's ancestors and subfolders; the file list reads one folder through a pattern. Both
 * rebuild all their rows on a change, so row numbers and item pointers do not outlive one. What a
 * row stands for is kept in its item data, apart from the displayed text.
 */
#include "ordnerlisten.h"

#include "persistence/dateisuche.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>

#include <algorithm>
#include <filesystem>

namespace varlo::ui {

namespace {
// Holds a full path as QString in the folder list, but a bare file name as QByteArray in the file
// list.
constexpr int PfadRolle = Qt::UserRole;

// UTF-16 to the path: right on Windows too, where a narrow name is read in
// the ANSI code page.
std::filesystem::path Fs(const QString& p) {
    return std::filesystem::path(p.toStdU16String());
}
} // namespace

// Both searches give -1 when nothing is found, so the larger result is right in every case:
// "a/b\c" gives 3, "abc" gives -1.
int LetzterTrenner(const QString& pfad) {
    return static_cast<int>(
        std::max(pfad.lastIndexOf(QLatin1Char('/')), pfad.lastIndexOf(QLatin1Char('\\'))));
}

Ordnerliste::Ordnerliste(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void Ordnerliste::setPfad(const QString& wunsch) {
    QString p = QDir::cleanPath(
        QFileInfo(wunsch.isEmpty() ? QDir::currentPath() : wunsch).absoluteFilePath());
    // A file's path ends at its folder; the root check ends the climb even when the root itself is
    // no readable folder.
    while (!QFileInfo(p).isDir() && !QDir(p).isRoot())
        p = QFileInfo(p).absolutePath();
    pfad_ = p;

    clear();
    const QIcon offen = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon zu = style()->standardIcon(QStyle::SP_DirClosedIcon);
    // The chain from the root down to the path.
    QStringList kette;
    for (QString q = p;; q = QFileInfo(q).absolutePath()) {
        kette.prepend(q);
        if (QDir(q).isRoot()) break;
    }
    // Two spaces per level: for /home/ana the chain is indented 0, 2 and 4, and its subfolders 6.
    int tiefe = 0;
    for (const QString& q : kette) {
        const QString name = QDir(q).isRoot() ? q : QFileInfo(q).fileName();
        auto* item = new QListWidgetItem(offen, QString(tiefe * 2, QLatin1Char(' ')) + name, this);
        item->setData(PfadRolle, q);
        ++tiefe;
    }
    // Must run before the subfolders are appended, while the path itself is still the last row.
    setCurrentRow(count() - 1);

    std::error_code fehler;
    const Ordnerinhalt inhalt = OrdnerLesen(Fs(p), Dateimuster("*"), fehler);
    std::vector<std::string> namen;
    for (const auto& o : inhalt.ordner)
        namen.push_back(o.name);
    if (versteckte_) {
        // The reader leaves out names with a leading dot; they join in order.
        for (const QString& n : QDir(p).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
            if (n.startsWith(QLatin1Char('.'))) namen.push_back(n.toStdString());
        std::sort(namen.begin(), namen.end(), NameVor);
    }
    for (const std::string& n : namen) {
        const QString name = QString::fromStdString(n);
        auto* item = new QListWidgetItem(zu, QString(tiefe * 2, QLatin1Char(' ')) + name, this);
        item->setData(PfadRolle, QString::fromStdString(PfadIn(p.toStdString(), n)));
    }
    // Counts the subfolders only, not the rows of the chain above them.
    unterordner_ = static_cast<int>(namen.size());
}

void Ordnerliste::setVersteckte(bool an) {
    if (an == versteckte_) return;
    versteckte_ = an;
    Aktualisieren();
}

QString Ordnerliste::markiert() const {
    const QListWidgetItem* item = currentItem();
    return item ? item->data(PfadRolle).toString() : pfad_;
}

void Ordnerliste::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit eingabe();
        e->accept();
        return;
    }
    QListWidget::keyPressEvent(e);
}

void Ordnerliste::mouseReleaseEvent(QMouseEvent* e) {
    QListWidget::mouseReleaseEvent(e);
    emit losgelassen();
}

void Ordnerliste::focusOutEvent(QFocusEvent* e) {
    QListWidget::focusOutEvent(e);
    emit fokusVerloren();
}

Dateiliste::Dateiliste(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void Dateiliste::setPfad(const QString& pfad) {
    pfad_ = pfad;
    Aktualisieren();
}

void Dateiliste::setMuster(const QString& muster) {
    muster_ = muster;
    Aktualisieren();
}

// With an empty path the list stays empty and nothing is read.
void Dateiliste::Aktualisieren() {
    clear();
    if (pfad_.isEmpty()) return;
    std::error_code fehler;
    const Ordnerinhalt inhalt = OrdnerLesen(Fs(pfad_), Dateimuster(muster_.toStdString()), fehler);
    setUpdatesEnabled(false);
    for (const std::string& d : inhalt.dateien) {
        // Bytes that are not valid UTF-8 are lost in the text, so the exact name travels in the
        // item data.
        const QByteArray bytes(d.data(), static_cast<qsizetype>(d.size()));
        auto* item = new QListWidgetItem(QString::fromUtf8(bytes), this);
        item->setData(PfadRolle, bytes);
    }
    setUpdatesEnabled(true);
}

void Dateiliste::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit eingabe();
        e->accept();
        return;
    }
    // A key that leaves the row unchanged, such as Down on the last row, sends no signal.
    const int vorher = currentRow();
    QListWidget::keyPressEvent(e);
    if (currentRow() != vorher && currentRow() >= 0) emit tastenwahl(currentRow());
}

// A row outside the list gives an empty name.
std::string Dateiliste::name(int zeile) const {
    const QListWidgetItem* i = item(zeile);
    return i ? i->data(PfadRolle).toByteArray().toStdString() : std::string();
}

} // namespace varlo::ui
