/*
 * Turns a game into web pages in two stages. Gruppenseite and OeffentlicheSeite fill a Seite with
 * head values, sections and rows; SeiteHtml and SeiteJson then write such a Seite as a full
 * document and as a compact update. Both outputs name a figure by the same id and carry the hash
 * of the page's structure from Aufbau. The browser script compares the hashes: equal ones let it
 * overwrite texts and bar widths in place, different ones make it load the page again. What an
 * update does not carry, such as labels and bar colours, therefore has to go into the hash.
 */
#include "seite.h"

#include "model/diagramm.h"
#include "model/kauf.h"
#include "model/rangliste.h"

#include <algorithm>
#include <cstdio>

namespace varlo::seiten {

namespace {

// The board has a row for the first eleven kinds; the page shows the same.
constexpr int ArtenDesPlans = 11;

const char* const Ereignistext = "Hier folgt ein Ereignis !";

// Digits without separators, for years, ids, places and bar widths: Betrag would turn the year
// 1500 into "1.500".
std::string Zahl(long long z) {
    return std::to_string(z);
}

// A figure of the game, as the public page writes sums: "15.677".
std::string Betrag(long long z) {
    return Tausender(z);
}

// A row with a label and a single figure; the third member stays empty, so the row has no bar.
Zeile Einzeln(const std::string& beschriftung, const std::string& id, long long wert) {
    return {beschriftung, {{id, Betrag(wert)}}, {}};
}

// &H00BBGGRR as "#RRGGBB".
std::string Webfarbe(unsigned bgr) {
    // Seven characters and the closing zero fill t exactly. The lowest byte is red and comes
    // first: 0x0000FF gives "#FF0000".
    char t[8];
    std::snprintf(t, sizeof t, "#%02X%02X%02X", bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    return t;
}

// A group number outside the table gives an empty name instead of an access out of range.
std::string Name(const Spiel& s, int g) {
    return s.Gruppenname.gueltig(g) ? s.Gruppenname(g) : std::string();
}

// The structure of a page: everything but the figures and the texts with an id.
std::string Aufbau(const Seite& seite) {
    std::uint64_t h = 1469598103934665603ull;
    // Each byte is XORed in before the multiplication, so the order of the texts counts as well as
    // their content.
    auto mischen = [&](const std::string& t) {
        for (unsigned char c : t)
            h = (h ^ c) * 1099511628211ull;
        // 0xFF ends each text and is no byte of valid UTF-8. Without it "ab", "c" and "a", "bc"
        // would hash alike, and an empty text would leave no trace.
        h = (h ^ 0xFF) * 1099511628211ull;
    };
    mischen(seite.wappen);
    // Only the ids of the head are mixed in, not their texts: a new year changes a text and keeps
    // the page, while a place that appears or vanishes changes the set of ids and reloads it.
    for (const Wert& w : seite.kopf)
        mischen(w.id);
    for (const Abschnitt& a : seite.abschnitte) {
        mischen(a.titel);
        for (const std::string& s : a.spalten)
            mischen(s);
        for (const Zeile& z : a.zeilen) {
            mischen(z.beschriftung);
            // The colour counts as structure because an update sends only bar widths. When a row
            // passes to a group of another colour, the page is loaded anew.
            mischen(z.balken ? z.balken->farbe : std::string());
            for (const Wert& w : z.werte)
                mischen(w.id);
        }
    }
    // Sixteen hex digits and the closing zero; the leading zeros keep the length fixed.
    char t[17];
    std::snprintf(t, sizeof t, "%016llx", static_cast<unsigned long long>(h));
    return t;
}

// A bar is named after the first value of its row, so "r1" gives "r1-balken". SeiteHtml and
// SeiteJson both take the id from here, which keeps them in step.
std::string BalkenId(const Zeile& z) {
    return z.werte.empty() ? std::string() : z.werte.front().id + "-balken";
}

// Limited to the 100 units of the bar's viewBox: 130 gives "100", a negative or missing percentage
// "0". The result is bare digits, so it serves as an attribute and as a JSON number.
std::string Balkenbreite(const Balken& b) {
    return Zahl(std::clamp(b.prozent.value_or(0), 0, 100));
}

// The id of the first value in the first marked row, or empty when no row is marked. The script
// highlights the parent of that element, so the id must sit on a cell directly inside the row.
std::string Markiert(const Seite& seite) {
    for (const Abschnitt& a : seite.abschnitte)
        for (const Zeile& z : a.zeilen)
            if (z.markiert && !z.werte.empty()) return z.werte.front().id;
    return {};
}

} // namespace

// Besides the current year this reads the years before and after it, so the game's tables must
// have entries for y - 1 and y + 1. S is the index of the totals row in the tables by kind.
Seite Gruppenseite(const Spiel& s, int g, const Angaben& a) {
    const int y = s.AktJahr, S = s.summenzeile();
    Seite seite;
    seite.titel = Name(s, g);
    // The shields are indexed by g itself, unlike the snapshot's groups at g - 1. A list that is
    // too short leaves the page without a shield.
    if (g < static_cast<int>(a.wappen.size())) seite.wappen = a.wappen[g];
    seite.kopf.push_back({"titel", seite.titel});
    seite.kopf.push_back({"jahr", "Jahr " + Zahl(Kalenderjahr(y))});
    if (a.platzZeigen)
        for (const Rangplatz& r : Rangliste(s))
            if (r.Gruppe == g) seite.kopf.push_back({"platz", Zahl(r.Platz) + ". Platz"});

    // The board's panels, figure by figure (frmSpiel::SpielplanAnzeigen);
    // sums in int, so that the true figure shows where 16 bits end.
    Abschnitt finanzen{"Finanzen", {}, {}};
    // The ids must be unique across the whole page, since the script looks elements up by them
    // alone. That is why the two rows labelled "Kornkauf" have the ids "fkorn" and "kornkauf".
    finanzen.zeilen = {
        Einzeln("d. Jahr", "djahr", s.Vermoegen(g, y - 1) + s.Steuer(g, S, y - 1)),
        Einzeln("Ausgaben", "ausgaben", s.Kosten(g, S, y)),
        Einzeln("Haben", "haben", s.Vermoegen(g, y)),
        Einzeln("Steuern", "steuern", s.Steuer(g, S, y)),
        Einzeln("Kornkauf", "fkorn", s.Kornkosten(g, y)),
        Einzeln("n. Jahr", "njahr", s.Vermoegen(g, y + 1)),
    };
    Abschnitt land{"Land", {}, {}};
    land.zeilen = {Einzeln("bebaut", "bebaut", s.LandBebaut(g, S, y)),
                   Einzeln("frei", "frei", FreiesLand(s, g, y))};
    Abschnitt ernaehrung{"Ernährung", {}, {}};
    ernaehrung.zeilen = {
        Einzeln("Korn übrig", "zuviel", s.KornZuviel(g, y)),
        Einzeln("gelagert", "lager", s.ImLager(g, y)),
        Einzeln("verdorben", "kaputt", s.KornKaputt(g, y)),
        Einzeln("Kornkauf", "kornkauf", s.Kornkauf(g, y)),
        Einzeln("Kosten", "kornkosten", s.Kornkauf(g, y) * s.Preis(ArtKornfeld)),
    };
    Abschnitt besitz{"Besitz", {"vorher", "jetzt", "Kosten", "Steuern"}, {}};
    // Stops at the smaller of the two counts: a game with 8 kinds gets 8 rows, one with 14 gets
    // 11.
    for (int k = 1; k <= std::min<int>(ArtenDesPlans, s.AnzArten); ++k) {
        const std::string id = "k" + Zahl(k);
        besitz.zeilen.push_back({s.Besitzname.gueltig(k) ? s.Besitzname(k) : std::string(),
                                 {{id + "-vorher", Betrag(s.Besitz(g, k, y - 1))},
                                  {id + "-jetzt", Betrag(s.Besitz(g, k, y))},
                                  {id + "-kosten", Betrag(s.Kosten(g, k, y))},
                                  {id + "-steuern", Betrag(s.Steuer(g, k, y))}},
                                 {}});
    }
    // What one more unit of each kind costs and needs, and how many a group
    // may hold: enough to work a purchase out before asking for it.
    Abschnitt preise{"Preise", {"Preis", "Land", "höchstens"}, {}};
    // The same prefix "k3" returns here for kind 3, but with other endings than in the section
    // above, so no id occurs twice.
    for (int k = 1; k <= std::min<int>(ArtenDesPlans, s.AnzArten); ++k) {
        const std::string id = "k" + Zahl(k);
        preise.zeilen.push_back({s.Besitzname.gueltig(k) ? s.Besitzname(k) : std::string(),
                                 {{id + "-preis", Betrag(s.Preis(k))},
                                  {id + "-land", Betrag(s.Landverbrauch(k))},
                                  {id + "-limit", Betrag(s.Kauflimit(k))}},
                                 {}});
    }
    Abschnitt vermoegen{"Vermögen", {}, {}};
    for (int j = 1; j <= s.AnzJahre; ++j) {
        vermoegen.zeilen.push_back(
            Einzeln(Zahl(Kalenderjahr(j)), "v" + Zahl(j), s.Vermoegen(g, j)));
        // The mark is not part of the hash. When the year moves from 3 to 4, an update names "v4"
        // instead of "v3" and the open page shifts its highlight without loading again.
        vermoegen.zeilen.back().markiert = j == y;
    }
    vermoegen.zeilen.push_back(Einzeln("Ende", "vende", s.Vermoegen(g, s.endjahr())));
    // The order matters beyond the display: the style sheet gives the fourth section, here
    // "Besitz" with its five columns, a smaller type by its position alone.
    seite.abschnitte = {std::move(finanzen), std::move(land),   std::move(ernaehrung),
                        std::move(besitz),   std::move(preise), std::move(vermoegen)};
    return seite;
}

Seite OeffentlicheSeite(const Spiel& s, const Angaben& a) {
    // Exactly what the audience window shows: its head, its rows in its
    // order, nothing it hides; the places only where the leader allows them
    // (then also the rows in the groups' order, which would tell them).
    const Saalbild bild = SaalbildMachen(s, a.saal);
    Seite seite;
    // Used for the document's title only; the head gets no "titel" value, so this page has no h1.
    seite.titel = "Spielstand";
    const std::string jahr = bild.ende ? "Ende" : "Jahr " + Zahl(bild.kalenderjahr);
    // The prize-giving comes before the tournament, and both before the year: a prize-giving in a
    // tournament is headed "Siegerehrung".
    seite.kopf.push_back({"jahr", bild.modus == Saalmodus::Siegerehrung ? "Siegerehrung"
                                  : bild.turnier                        ? "Turnierstand"
                                                                        : jahr});
    // In a tournament the clock stays even in the story mode, just as SaalbildMachen then shows
    // the present ranking and no past year.
    seite.kopf.push_back(
        {"uhr", bild.modus == Saalmodus::Rueckblick && !bild.turnier ? "Rückblick" : a.uhr});
    if (a.ereignis) seite.meldung = Ereignistext;
    std::vector<Saalzeile> zeilen = bild.zeilen;
    // Rows that show nothing yet stay last; in the tournament by table, then group.
    const auto folge = [](const Saalzeile& z) {
        // Table 3, group 2 gives 302. In the game's own ranking the table is 0, so group 2 gives
        // 2. The key keeps tables apart as long as group numbers stay below 100.
        return z.gruppe == 0 ? 1000000 : z.tisch * 100 + z.gruppe;
    };
    // The sort is stable, so rows with equal keys, such as the ones still hidden, keep their
    // order.
    if (!a.platzZeigen)
        std::stable_sort(zeilen.begin(), zeilen.end(), [&](const Saalzeile& x, const Saalzeile& y) {
            return folge(x) < folge(y);
        });
    Abschnitt rang{"Rangliste", {}, {}};
    int n = 0;
    for (const Saalzeile& z : zeilen) {
        // Numbered by position and not by group: "r1" is the first row shown, whoever stands in
        // it. An id by group would tell who is in a hidden row.
        const std::string id = "r" + Zahl(++n);
        if (z.sicht == Saalsicht::Nichts) {
            // A hidden row still sends its id with an empty text, so the number of rows is visible
            // but no name. Once revealed it brings further ids and a bar, which changes the hash
            // and reloads open pages.
            rang.zeilen.push_back({{}, {{id, std::string()}}, {}});
            continue;
        }
        const std::string name = bild.turnier ? z.name : Name(s, z.gruppe);
        if (z.sicht == Saalsicht::Name) {
            rang.zeilen.push_back({{}, {{id, name}}, {}});
            continue;
        }
        // With places allowed the first value reads "2. Name", else just the name. A missing
        // percentage shows a dash beside an empty bar, and a group outside 1 to 4 gets a grey one.
        rang.zeilen.push_back(
            {{},
             {{id, a.platzZeigen ? Zahl(z.platz) + ". " + name : name},
              {id + "-prozent", z.prozent ? Zahl(*z.prozent) + " %" : std::string("–")},
              {id + "-taler", Tausender(z.vermoegen) + " Taler"}},
             Balken{Webfarbe(z.gruppe >= 1 && z.gruppe <= 4 ? DiagrammFarbe[z.gruppe] : 0x808080),
                    z.prozent}});
    }
    seite.abschnitte.push_back(std::move(rang));
    return seite;
}

// Covers both quote characters, so the result fits into attribute values as well as element text.
// Each character is looked at once, so the & of a new entity is not escaped again. Bytes of longer
// UTF-8 characters match no case and pass unchanged.
std::string HtmlText(const std::string& text) {
    std::string r;
    r.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            r += "&amp;";
            break;
        case '<':
            r += "&lt;";
            break;
        case '>':
            r += "&gt;";
            break;
        case '"':
            r += "&quot;";
            break;
        case '\'':
            r += "&#39;";
            break;
        default:
            r += c;
        }
    }
    return r;
}

// Besides what JSON asks, < > & and the two line separators are written as
// escapes, so that no text of a name can close a script or an element.
std::string JsonText(const std::string& text) {
    // The surrounding quotes belong to the result, so callers must not add their own.
    std::string r = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        char t[8];
        if (c == '"' || c == '\\') {
            r += '\\';
            r += static_cast<char>(c);
        } else if (c < 0x20 || c == '<' || c == '>' || c == '&') {
            std::snprintf(t, sizeof t, "\\u%04x", c);
            r += t;
        } else if (c == 0xE2 && i + 2 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            r += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            // Skips the two following bytes of the separator; the loop's own step passes the
            // first. Other characters that begin with the same byte, such as the dash E2 80 93,
            // are copied byte by byte.
            i += 2;
        } else {
            r += static_cast<char>(c);
        }
    }
    return r + "\"";
}

std::string Tausender(long long zahl) {
    // The sign is kept apart so that it does not count as a digit: -123 stays "-123" and does not
    // become "-.123".
    const std::string ziffern = std::to_string(zahl < 0 ? -zahl : zahl);
    std::string r = zahl < 0 ? "-" : "";
    for (std::size_t i = 0; i < ziffern.size(); ++i) {
        // A dot goes in where the digits still to come are a multiple of three. For 15677 that is
        // at i = 2 with three left, giving "15.677"; i > 0 prevents a dot in front of 677.
        if (i > 0 && (ziffern.size() - i) % 3 == 0) r += '.';
        r += ziffern[i];
    }
    return r;
}

std::string SeiteHtml(const Seite& seite) {
    std::string h;
    h.reserve(8192);
    // The hash is kept in data-aufbau, where the script reads it once at its start and compares it
    // with that of every update.
    h += "<!DOCTYPE html>\n<html lang=\"de\" data-aufbau=\"" + Aufbau(seite) +
         "\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<title>" +
         HtmlText(seite.titel.empty() ? std::string("VARLO") : seite.titel + " – VARLO") +
         "</title><link rel=\"icon\" href=\"data:,\"><link rel=\"stylesheet\" href=\"" + Stilpfad +
         "\"></head>\n<body><header>";
    // The shield is inserted as markup and not escaped, since the style sheet expects an svg
    // element inside; it must not be given plain text.
    if (!seite.wappen.empty()) h += "<span class=\"wappen\">" + seite.wappen + "</span>";
    h += "<div>";
    for (const Wert& w : seite.kopf) {
        const char* tag = w.id == "titel" ? "h1" : "p";
        h += std::string("<") + tag + " id=\"" + HtmlText(w.id) + "\">" + HtmlText(w.text) + "</" +
             tag + ">";
    }
    // Both paragraphs are written even when they have nothing to say. The script only fills and
    // unhides them by id, and neither is part of the hash, so a message can appear without loading
    // the page again.
    h += "</div></header>\n<p id=\"verbindung\" class=\"verbindung\" role=\"status\" "
         "hidden></p>\n<p id=\"meldung\" class=\"meldung\"" +
         std::string(seite.meldung.empty() ? " hidden" : "") + ">" + HtmlText(seite.meldung) +
         "</p>\n<main>";
    for (const Abschnitt& a : seite.abschnitte) {
        h += "<section><h2>" + HtmlText(a.titel) + "</h2><table>";
        if (!a.spalten.empty()) {
            h += "<thead><tr><th></th>";
            for (const std::string& s : a.spalten)
                h += "<th scope=\"col\">" + HtmlText(s) + "</th>";
            h += "</tr></thead>";
        }
        h += "<tbody>";
        for (const Zeile& z : a.zeilen) {
            h += z.markiert ? "<tr class=\"gezeigt\">" : "<tr>";
            std::size_t erster = 0;
            // In a row without a label the first value becomes the row's heading and carries its
            // id, so that an update can change it. The public ranking puts its names there; erster
            // then keeps the value from being repeated as a cell.
            if (z.beschriftung.empty() && !z.werte.empty()) {
                h += "<th scope=\"row\" id=\"" + HtmlText(z.werte[0].id) + "\">" +
                     HtmlText(z.werte[0].text) + "</th>";
                erster = 1;
            } else {
                h += "<th scope=\"row\">" + HtmlText(z.beschriftung) + "</th>";
            }
            // Drawn between the heading and the figures. The viewBox is 100 units wide, so a
            // percentage is the width as it stands, and the script later changes only that
            // attribute.
            if (z.balken)
                h +=
                    "<td class=\"balken\"><svg viewBox=\"0 0 100 10\" preserveAspectRatio=\"none\" "
                    "aria-hidden=\"true\"><rect class=\"bahn\" width=\"100\" height=\"10\"/>"
                    "<rect id=\"" +
                    HtmlText(BalkenId(z)) + "\" width=\"" + Balkenbreite(*z.balken) +
                    "\" height=\"10\" fill=\"" + HtmlText(z.balken->farbe) + "\"/></svg></td>";
            for (std::size_t i = erster; i < z.werte.size(); ++i)
                h += "<td id=\"" + HtmlText(z.werte[i].id) + "\">" + HtmlText(z.werte[i].text) +
                     "</td>";
            h += "</tr>";
        }
        h += "</tbody></table></section>\n";
    }
    // The script stands last because it opens the stream at once and looks elements up by id,
    // which must exist by then.
    h += "</main><script src=\"" + std::string(Skriptpfad) + "\"></script></body></html>\n";
    return h;
}

std::string SeiteJson(const Seite& seite) {
    // Appended piece by piece: `"," + text` builds a string by inserting at
    // its front, where GCC 12 at -O3 warns of overlapping copies inside
    // std::string::replace that cannot happen (a false -Wrestrict).
    std::string j;
    j.reserve(4096);
    j += "{\"aufbau\":";
    j += JsonText(Aufbau(seite));
    j += ",\"meldung\":";
    j += JsonText(seite.meldung);
    // The id of the highlighted row's first value; empty makes the script clear the highlight and
    // set none.
    j += ",\"gezeigt\":";
    j += JsonText(Markiert(seite));
    j += ",\"werte\":{";
    bool erst = true;
    // Writes one member of the current object with a comma before all but the first. The id is
    // escaped here, but wert must already be JSON: a quoted text or a bare number.
    auto paar = [&](const std::string& id, const std::string& wert) {
        if (!erst) j += ',';
        erst = false;
        j += JsonText(id);
        j += ':';
        j += wert;
    };
    for (const Wert& w : seite.kopf)
        paar(w.id, JsonText(w.text));
    for (const Abschnitt& a : seite.abschnitte)
        for (const Zeile& z : a.zeilen)
            for (const Wert& w : z.werte)
                paar(w.id, JsonText(w.text));
    j += "},\"balken\":{";
    // The bars form a new object, so the first pair must again go without a comma.
    erst = true;
    for (const Abschnitt& a : seite.abschnitte)
        for (const Zeile& z : a.zeilen)
            if (z.balken) paar(BalkenId(z), Balkenbreite(*z.balken));
    j += "}}";
    return j;
}

// Has neither a structure hash nor the script, so the page stays as it is and asks for nothing
// further.
std::string UngueltigHtml() {
    return std::string("<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\">"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                       "<title>VARLO</title><link rel=\"stylesheet\" href=\"") +
           Stilpfad + "\"></head><body><p class=\"ungueltig\">" + Ungueltigtext +
           "</p></body></html>\n";
}

// The text is built at the first call and lives until the program ends, so the reference may be
// kept. The raw string ends at the first closing parenthesis directly followed by a double quote,
// so the rules must not contain that pair. The selectors with only-of-type match the public page,
// which has a single section.
const std::string& Stil() {
    // Black on white, large type, figures in fixed-width digits; a phone of
    // 390 px shows every column whole.
    static const std::string stil = R"(html{-webkit-text-size-adjust:100%}
body{margin:0;padding:10px;background:#fff;color:#000;font:20px/1.3 "Nimbus Sans","Helvetica Neue",Arial,sans-serif}
header{display:flex;align-items:center;gap:12px;border-bottom:3px solid #000;padding-bottom:8px}
.wappen svg{width:56px;height:56px;display:block}
h1{font-size:30px;margin:0;overflow-wrap:anywhere}
header p{margin:2px 0;font-size:22px;font-weight:bold}
h2{font-size:22px;margin:0 0 4px}
section{border:2px solid #000;border-radius:8px;margin:10px 0;padding:6px 8px}
table{width:100%;border-collapse:collapse}
th{text-align:left;font-weight:normal;overflow-wrap:anywhere}
thead th{font-size:15px;text-align:right}
td{text-align:right;font-weight:bold;font-variant-numeric:tabular-nums;white-space:nowrap;padding-left:6px}
tbody tr+tr{border-top:1px solid #999}
section:nth-of-type(4) table{font-size:17px}
td.balken{width:18%}
section:only-of-type table{font-size:17px}
section:only-of-type th{overflow-wrap:normal;min-width:7.5em}
td.balken svg{width:100%;height:22px;display:block}
td.balken .bahn{fill:#ddd}
td.balken rect+rect{stroke:#000;stroke-width:.6}
.meldung{background:#8b0000;color:#fff;font-size:28px;font-weight:bold;text-align:center;padding:14px;margin:10px 0}
.ungueltig{font-size:26px;font-weight:bold;margin:40px 10px}
tr.gezeigt{background:#000;color:#fff}
.verbindung{background:#ffd400;color:#000;font-size:20px;font-weight:bold;text-align:center;padding:10px;margin:10px 0}
)";
    return stil;
}

const std::string& Skript() {
    // Keeps one stream of the page's figures open and writes what changed;
    // while the stream fails it asks for the figures every two seconds and
    // opens the stream again once they come. A new structure loads the page
    // anew; only the program's word that the code was renewed ends the page;
    // anything else (no answer, 404, 429, 503) shows since when the figures
    // stand and goes on trying.
    static const std::string skript = R"('use strict';
(function () {
  var basis = location.pathname.replace(/\/?$/, '/');
  var wurzel = document.documentElement;
  var aufbau = wurzel.getAttribute('data-aufbau');
  var strom = null, warten = null, beendet = false, stand = new Date();
  function zwei(n) { return (n < 10 ? '0' : '') + n; }
  function zustand(z) {
    wurzel.setAttribute('data-verbindung', z);
    var e = document.getElementById('verbindung');
    if (!e) return;
    e.hidden = z !== 'unterbrochen';
    e.textContent = e.hidden ? '' : 'Verbindung unterbrochen \u2013 Stand von ' +
      zwei(stand.getHours()) + ':' + zwei(stand.getMinutes()) + ':' + zwei(stand.getSeconds());
  }
  function ende() {
    beendet = true;
    if (strom) { strom.close(); strom = null; }
    wurzel.setAttribute('data-verbindung', 'ende');
    document.title = 'VARLO';
    document.body.textContent = '';
    var p = document.createElement('p');
    p.className = 'ungueltig';
    p.textContent = 'Dieser Zugang gilt nicht mehr';
    document.body.appendChild(p);
  }
  function zeigen(d) {
    if (d.aufbau !== aufbau) { location.reload(); return; }
    var id, e;
    for (id in d.werte) {
      e = document.getElementById(id);
      if (e && e.textContent !== d.werte[id]) e.textContent = d.werte[id];
    }
    for (id in d.balken) {
      e = document.getElementById(id);
      if (e) e.setAttribute('width', String(d.balken[id]));
    }
    var alt = document.querySelectorAll('tr.gezeigt');
    for (var i = 0; i < alt.length; ++i) alt[i].className = '';
    e = d.gezeigt && document.getElementById(d.gezeigt);
    if (e && e.parentNode) e.parentNode.className = 'gezeigt';
    e = document.getElementById('meldung');
    if (e) { e.textContent = d.meldung; e.hidden = !d.meldung; }
    stand = new Date();
  }
  function spaeter() {
    if (!beendet && !warten) warten = setTimeout(fragen, 2000);
  }
  function fragen() {
    warten = null;
    fetch(basis + 'daten.json', { cache: 'no-store', credentials: 'omit' }).then(function (r) {
      if (r.status === 410 && r.headers.get('X-Varlo-Zugang') === 'erneuert') { ende(); return; }
      if (!r.ok) throw new Error(String(r.status));
      return r.json().then(function (d) { zeigen(d); oeffnen(); });
    }).catch(function () { zustand('unterbrochen'); spaeter(); });
  }
  function oeffnen() {
    if (beendet || strom) return;
    if (typeof EventSource !== 'function') { zustand('abfrage'); spaeter(); return; }
    zustand('abfrage');
    strom = new EventSource(basis + 'ereignisse');
    strom.onopen = function () { zustand('strom'); };
    strom.onmessage = function (m) {
      var d;
      try { d = JSON.parse(m.data); } catch (x) { return; }
      zeigen(d);
      zustand('strom');
    };
    strom.onerror = function () {
      if (strom) strom.close();
      strom = null;
      spaeter();
    };
  }
  oeffnen();
})();
)";
    return skript;
}

} // namespace varlo::seiten
