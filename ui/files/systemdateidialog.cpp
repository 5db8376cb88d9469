#include "systemdateidialog.h"

#include "ui/common/anwendung.h"
#include "ui/platform/plattform.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace varlo::ui {

namespace {

// "*.*" of the program's types means every file; to Qt it means names with a dot.
QString Filter(QString typ) {
    return typ.replace(QLatin1String("(*.*)"), QLatin1String("(*)"));
}

} // namespace

Systemdateidialog::Systemdateidialog(Anwendung& anwendung, QWidget* eltern)
    : a_(anwendung), eltern_(eltern) {}

Dateiwahl Systemdateidialog::Waehlen(const Dateiwunsch& wunsch) {
    QFileDialog d(eltern_, wunsch.titel,
                  ordner.isEmpty() || !QDir(ordner).exists() ? QDir::currentPath() : ordner);
    d.setObjectName(QStringLiteral("Systemdateidialog"));
    d.setAcceptMode(wunsch.speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Any name is handed back: the commands tell a missing file or ask
    // before one is replaced, in the program's words, and the dialog shows
    // no box of its own.
    d.setFileMode(QFileDialog::AnyFile);
    d.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filter;
    for (const QString& t : wunsch.dateitypen)
        filter << Filter(t);
    d.setNameFilters(filter);
    d.selectNameFilter(Filter(wunsch.typtext));
    // Letter case ignored, as in the program's own list.
    QDir::Filters f = (d.filter() & ~QDir::CaseSensitive) | QDir::AllDirs;
    if (versteckteOrdner) f |= QDir::Hidden;
    d.setFilter(f);
    d.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    d.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    d.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    d.setLabelText(QFileDialog::Accept,
                   wunsch.speichern ? QStringLiteral("&Speichern") : QStringLiteral("Ö&ffnen"));
    d.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    if (!wunsch.vorschlag.isEmpty() && !wunsch.vorschlag.contains(QLatin1Char('*')) &&
        !wunsch.vorschlag.contains(QLatin1Char('?')))
        d.selectFile(wunsch.vorschlag);
    if (a_.plattform().DialogZeigen(d) != QDialog::Accepted) return std::nullopt;
    ordner = d.directory().absolutePath();
    const QStringList dateien = d.selectedFiles();
    if (dateien.isEmpty()) return std::string();
    return QFile::encodeName(dateien.front()).toStdString();
}

} // namespace varlo::ui
