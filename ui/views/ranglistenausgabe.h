// Printing and exporting a window's ranking: the table of its model as a
// printed page, and the ranking's CSV into a file the leader names, asking
// before an existing file is replaced.
#pragma once

#include <QString>
#include <functional>
#include <string>

class QAbstractItemModel;
class QPrinter;

namespace varlo::ui {

class Anwendung;

// Prints the title, the date and time, every row of `modell` (its headers and
// display texts, escaped; columns in `links` aligned left) and `nachsatz`
// (plain text, one line a table's line). False when the printer cannot be used.
bool RanglisteDrucken(QPrinter& drucker, Anwendung& a, const QString& titel,
                      const QAbstractItemModel& modell, const std::function<bool(int)>& links,
                      const QString& nachsatz);

// Asks `ziel` for the file (`endung`, ".csv" or ".xlsx", added when
// missing), asks before an existing file is replaced, writes it with
// `schreiben` (0 or the file error code) and tells the leader how it went.
void RanglisteExportieren(Anwendung& a, const QString& titel,
                          const std::function<std::string()>& ziel,
                          const std::function<int(const std::string&)>& schreiben,
                          const QString& endung = QStringLiteral(".csv"));

} // namespace varlo::ui
