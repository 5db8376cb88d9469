/*
 * Turns the game's record into CSV text, header first, taking group names from the game passed
 * along.
 */
#include "protokollcsv.h"

#include "beschriftung.h"

namespace varlo {

std::string ProtokollCsvZeile(const Protokolleintrag& e, const Spiel& s) {
    // A group number the name list does not hold gives an empty field, as 0 does.
    const std::string gruppe =
        e.Gruppe >= 1 && s.Gruppenname.gueltig(e.Gruppe) ? s.Gruppenname(e.Gruppe) : std::string();
    const std::string jahr = e.Jahr >= 1 ? std::to_string(Kalenderjahr(e.Jahr)) : std::string();
    return CsvFeld(e.Zeit) + ';' + CsvFeld(e.Spieluhr) + ';' + CsvFeld(gruppe) + ';' + jahr + ';' +
           CsvFeld(e.Text) + ';' + CsvFeld(e.Begruendung) + '\n';
}

std::string ProtokollCsvText(const Spielprotokoll& p, const Spiel& s) {
    std::string aus(ProtokollCsvKopf);
    // Four empty fields put the note in the text column; its closing semicolon leaves the sixth
    // empty.
    if (p.weggelassen() > 0)
        aus += ";;;;" + std::to_string(p.weggelassen()) +
               " ältere Einträge nicht mehr im Protokoll;\n";
    for (std::size_t i = 0; i < p.anzahl(); ++i)
        aus += ProtokollCsvZeile(p.eintrag(i), s);
    return aus;
}

} // namespace varlo
