/*
 * Turns the game's numbers, names and file name into the German texts and colours of the views.
 * The functions keep no state, and a group out of range, an absent percentage or an empty file
 * name gets a fallback.
 */
#include "stand.h"

#include "model/diagramm.h"
#include "persistence/pfad.h"
#include "ui/common/anwendung.h"
#include "ui/common/farbe.h"

#include <QLocale>

namespace varlo::ui {

QColor Gruppenfarbe(int g) {
    return g >= 1 && g <= 4 ? Farbe(DiagrammFarbe[g]) : QColor(Qt::gray);
}

bool BrauchtUmriss(int g) {
    return g == 2 || g == 4;
}

QString ZahlText(int zahl) {
    // The locale is named, not taken from the system, so 1234 reads "1.234" on every computer.
    return QLocale(QLocale::German, QLocale::Germany).toString(zahl);
}

QString TalerText(int betrag) {
    return ZahlText(betrag) + QStringLiteral(" Taler");
}

QString ProzentText(const std::optional<int>& prozent) {
    return prozent ? QStringLiteral("%1 %").arg(*prozent) : QStringLiteral("–");
}

QString PlatzText(int platz) {
    return QStringLiteral("%1.").arg(platz);
}

QString Gruppenname(const Spiel& s, int g) {
    return s.Gruppenname.gueltig(g) ? QString::fromStdString(s.Gruppenname(g)) : QString();
}

QString Spieltext(Anwendung& a) {
    const std::string& datei = a.werte().Dateiname;
    return datei.empty() ? QStringLiteral("Spiel ohne Namen")
                         : QStringLiteral("Spiel ") + QString::fromStdString(Dateititel(datei));
}

} // namespace varlo::ui
