/*
 * Supplies the labels people read: titles for tables, and texts for years, groups and kinds, plus
 * the quoting of a CSV field. Titles come from a constant list searched by member name, and a
 * compile-time check holds that list against the model's tables. Groups and kinds without a usable
 * name fall back to a word and their number.
 */
#include "beschriftung.h"

#include "model/spieltabellen.h"

#include <array>
#include <utility>

namespace varlo {

namespace {

using Titel = std::pair<std::string_view, std::string_view>;

// The parameters take the parameters dialog's words.
constexpr std::array TitelListe = {
    Titel{"Erwerb", "Erwerb"},
    Titel{"Besitz", "Besitz"},
    Titel{"Kosten", "Kosten"},
    Titel{"Steuer", "Steuer"},
    Titel{"LandBebaut", "Land bebaut"},
    Titel{"Produktion", "Produktion"},
    Titel{"Bedarf", "Bedarf"},
    Titel{"Vermoegen", "Vermögen"},
    Titel{"KornZuviel", "Korn zuviel"},
    Titel{"ImLager", "Im Lager"},
    Titel{"KornKaputt", "Korn kaputt"},
    Titel{"Kornkauf", "Kornkauf"},
    Titel{"Kornkosten", "Kornkosten"},
    Titel{"Anfangsbesitz", "Anfangsbesitz"},
    Titel{"Landverbrauch", "Landverbrauch"},
    Titel{"Preis", "Kaufpreis"},
    Titel{"Steuersatz", "Steuersatz"},
    Titel{"Produktionssatz", "Produktionssatz"},
    Titel{"Bedarfssatz", "Bedarfssatz"},
    Titel{"Endpreis", "Endpreis"},
    Titel{"Kauflimit", "Maximalbesitz"},
    Titel{"Startkapital", "Anfangskapital"},
    Titel{"Endwert", "Endwert"},
    Titel{"Besitzname", "Art"},
    Titel{"Gruppenname", "Gruppe"},
    Titel{"Diagrammwert", "Diagrammwert"},
};

// The pointer leads into the constant list and stays valid for the whole run. Null marks an
// unknown name, which AlleMitTitel needs to tell a gap from a title equal to its name.
constexpr const std::string_view* TitelVon(std::string_view name) {
    for (const auto& [n, t] : TitelListe)
        if (n == name) return &t;
    return nullptr;
}

constexpr bool AlleMitTitel() {
    bool alle = true;
    FuerJedeTabelle([&](const auto& e) { alle = alle && TitelVon(e.name) != nullptr; });
    return alle;
}
// A table added to the model without an entry in TitelListe stops the build here.
static_assert(AlleMitTitel(), "every table of spieltabellen.h needs a title");

// The tables whose sum row the recompute writes (Summenzeile and JeBesitz).
constexpr std::string_view MitSumme[] = {"Kosten", "Steuer", "LandBebaut", "Produktion", "Bedarf"};

} // namespace

std::string_view Tabellentitel(std::string_view name) {
    const std::string_view* t = TitelVon(name);
    return t ? *t : name;
}

// Expects the member's name, not the title: "LandBebaut" is found, "Land bebaut" is not.
bool MitSummenzeile(std::string_view name) {
    for (std::string_view n : MitSumme)
        if (n == name) return true;
    return false;
}

std::string Jahrestext(const Spiel& s, int y) {
    if (y == s.endjahr()) return std::string(EndjahrText);
    return std::to_string(Kalenderjahr(y));
}

std::string Gruppentext(const Spiel& s, int g) {
    // gueltig comes first, so the name is read only for a number the list covers.
    if (s.Gruppenname.gueltig(g) && !s.Gruppenname(g).empty()) return s.Gruppenname(g);
    return "Gruppe " + std::to_string(g);
}

std::string Arttext(const Spiel& s, int k) {
    // The sum row is tested before any name: with 4 kinds, k = 5 is "Summe" whatever Besitzname
    // holds there.
    if (k == s.summenzeile()) return "Summe";
    if (s.Besitzname.gueltig(k) && !s.Besitzname(k).empty()) return s.Besitzname(k);
    return "Art " + std::to_string(k);
}

std::string CsvFeld(std::string_view text) {
    // Only the first character decides this, so "A-B" stays as it is while "-B" is treated as a
    // formula.
    const bool formelhaft =
        !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
    if (!formelhaft && text.find_first_of(";\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string aus = "\"";
    if (formelhaft) aus += '\'';
    for (char c : text) {
        // Quotes inside are doubled: a"b becomes "a""b", and =1+2 becomes "'=1+2".
        if (c == '"') aus += '"';
        aus += c;
    }
    aus += '"';
    return aus;
}

} // namespace varlo
