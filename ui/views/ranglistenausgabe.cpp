/*
 * Turns a ranking into a printed page or an exported file, for whichever window hands in its model
 * or its writer. Printing builds an HTML table from the model's heads and display texts and lets a
 * text document lay it out on the printer. Exporting runs in a fixed order: choose the target,
 * complete its name, ask before replacing, write, report. The writing itself is left to the
 * caller's function, whose result of 0 means success.
 */
#include "ranglistenausgabe.h"

#include "model/spieluhr.h"
#include "persistence/dateifehler.h"
#include "persistence/pfad.h"
#include "ui/common/anwendung.h"
#include "ui/common/druckdienst.h"
#include "ui/common/schrift.h"
#include "ui/platform/plattform.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QPrinter>
#include <QTextDocument>

namespace varlo::ui {

namespace {

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

// The alignment comes from `links` and not from the model's alignment role, so the caller keeps
// the two in step. A model without rows still prints its heads.
bool RanglisteDrucken(QPrinter& drucker, Anwendung& a, const QString& titel,
                      const QAbstractItemModel& modell, const std::function<bool(int)>& links,
                      const QString& nachsatz) {
    // Every name is escaped: a table or group may be called "<b>".
    QString html =
        QStringLiteral("<h2>%1 - %2</h2><p>gedruckt am %3 um %4</p>")
            .arg(Programmtitel, titel, a.plattform().datum().toString(QStringLiteral("dd.MM.yyyy")),
                 Q(Zeittext(a.plattform().tageszeit())));
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr>");
    const int spalten = modell.columnCount();
    for (int c = 0; c < spalten; ++c)
        html += QStringLiteral("<th>") +
                modell.headerData(c, Qt::Horizontal).toString().toHtmlEscaped() +
                QStringLiteral("</th>");
    html += QStringLiteral("</tr>");
    for (int r = 0; r < modell.rowCount(); ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < spalten; ++c)
            html += QStringLiteral("<td align=\"%1\">").arg(links(c) ? "left" : "right") +
                    modell.data(modell.index(r, c)).toString().toHtmlEscaped() +
                    QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    // Escaping comes before the line breaks are put in; the other way round, the break tags would
    // be escaped too and printed as text.
    if (!nachsatz.isEmpty())
        html += QStringLiteral("<p>") +
                nachsatz.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
                QStringLiteral("</p>");
    QTextDocument dokument;
    dokument.setDefaultFont(Programmschrift(10, false));
    dokument.setHtml(html);
    // An unusable printer is reported before anything is sent to it.
    if (!DruckerGueltig(drucker)) return false;
    dokument.print(&drucker);
    return true;
}

void RanglisteExportieren(Anwendung& a, const QString& titel,
                          const std::function<std::string()>& ziel,
                          const std::function<int(const std::string&)>& schreiben,
                          const QString& endung) {
    // An unset chooser and an empty path both end the export silently, as a cancelled dialog
    // should.
    if (!ziel) return;
    std::string pfad = ziel();
    if (pfad.empty()) return;
    // Completed before the check for an existing file, so the question concerns the file really
    // written: "liste" becomes "liste.csv", while "Liste.CSV" stays as it is.
    if (!Q(pfad).endsWith(endung, Qt::CaseInsensitive)) pfad += endung.toStdString();
    // Enter never replaces a file: "Nein" is the default.
    if (QFileInfo::exists(Q(pfad)) &&
        a.plattform().Nachricht(QStringLiteral("Die Datei\r\n") + Q(pfad) +
                                    QStringLiteral("\r\nist bereits vorhanden !\r\n\n\rSoll ich "
                                                   "diese Datei überschreiben ?"),
                                Symbol::Stop, Knoepfe::JaNein, titel,
                                Vorauswahl::Zweiter) != Antwort::Ja)
        return;
    // A failure shows the text for its code and returns, so the message of success below appears
    // only after a complete write.
    if (const int code = schreiben(pfad); code != 0) {
        a.plattform().Nachricht(Q(SpeicherfehlerText(code)), Symbol::Ausrufezeichen, Knoepfe::OK,
                                Q(DateifehlerTitel));
        return;
    }
    a.MeldungZeigen(0, QStringLiteral("Datei gespeichert unter ") + Q(Dateititel(pfad)), 998,
                    QStringLiteral("Schön"));
}

} // namespace varlo::ui
