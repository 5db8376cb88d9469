// The pages for the groups' phones: what one page shows, built from the game,
// and that content as HTML and as the JSON the page polls. Plain C++: the
// leader's window prints the same content, so paper and phone never disagree.
#pragma once

#include "model/spiel.h"
#include "saalbild.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varlo::seiten {

// One figure as the page writes it; `id` names it in the JSON.
struct Wert {
    std::string id;
    std::string text;
};

// A bar of the standings: the group's colour, the share in percent (none: no bar).
struct Balken {
    std::string farbe; // "#RRGGBB"
    std::optional<int> prozent;
};

struct Zeile {
    std::string beschriftung;
    std::vector<Wert> werte;
    std::optional<Balken> balken;
    bool markiert = false; // the shown year's row
};

// A box of the page: a title, the column heads (none for a list of single
// figures) and the rows.
struct Abschnitt {
    std::string titel;
    std::vector<std::string> spalten;
    std::vector<Zeile> zeilen;
};

struct Seite {
    std::string titel;      // the group's name, or "Spielstand"
    std::string wappen;     // the shield as SVG text, from the program's own pictures
    std::vector<Wert> kopf; // year, clock, place
    std::string meldung;    // an announced event, empty for none
    std::vector<Abschnitt> abschnitte;
};

// What the game alone does not tell: set by the leader's window.
struct Angaben {
    bool platzZeigen = false;
    std::string uhr;                 // "hh:mm:ss" of the game clock
    bool ereignis = false;           // an event is being announced
    std::vector<std::string> wappen; // SVG by group, index 0 unused (may be short)
    Saalangaben saal;                // what the audience window shows (the public page)
};

// The page of group g (1 ... AnzGruppen) for the shown year, with what the
// board shows for that group: built from that group's figures only.
Seite Gruppenseite(const Spiel& s, int g, const Angaben& a);
// The public page: what the audience window shows.
Seite OeffentlicheSeite(const Spiel& s, const Angaben& a);

// The page whole, for a browser: every text escaped, no resource from
// elsewhere; style and script come from the fixed paths below.
std::string SeiteHtml(const Seite& seite);
// The figures of the page, for its script: {"aufbau": ..., "werte": {...},
// "balken": {...}, "jetzt": ..., "meldung": ...}. "aufbau" changes when
// anything but a figure or the marked row changes (a row, a name): the page
// then loads itself anew. "jetzt" names the first figure of the marked row.
std::string SeiteJson(const Seite& seite);

// The one page every unknown address and every renewed code gets.
std::string UngueltigHtml();
inline constexpr const char* Ungueltigtext = "Dieser Zugang gilt nicht mehr";

// The shared style and script, served at these paths.
inline constexpr const char* Stilpfad = "/seite.css";
inline constexpr const char* Skriptpfad = "/seite.js";
const std::string& Stil();
const std::string& Skript();

// Escaping for HTML text and attributes, and for JSON strings.
std::string HtmlText(const std::string& text);
std::string JsonText(const std::string& text);

// 1234 as "1.234", as the audience window writes sums.
std::string Tausender(long long zahl);

} // namespace varlo::seiten
