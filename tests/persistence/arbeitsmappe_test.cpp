// The workbook read back by an independent reader (openpyxl): every sheet,
// figure and name as the game has it, names as text, headers frozen.
#include "model/rangliste.h"
#include "model/spieltabellen.h"
#include "persistence/arbeitsmappe.h"
#include "persistence/arbeitsmappenkern.h"
#include "persistence/beschriftung.h"
#include "spiele.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <tuple>

#include <dlfcn.h>

namespace varlo {
namespace {

using Ort = std::tuple<std::string, int, int>; // sheet, row, column (from 1)
// One cell as text together with its type. Both are compared, so a figure stored as text does not
// pass for a number.
struct Zelle {
    char typ; // 'n' number, 's' text
    std::string wert;
    bool operator==(const Zelle&) const = default;
};

// What the reader found in the workbook: sheets in their order, the frozen cell of each sheet,
// column widths by sheet and column, and the cells. A place without an entry was not reported by
// the reader.
struct Gelesen {
    std::vector<std::string> blaetter;
    std::map<std::string, std::string> frei;
    std::map<std::pair<std::string, int>, double> breite;
    std::map<Ort, Zelle> zellen;
};

// Undoes the reader's escapes: a backslash with t, n or r becomes tab, line feed or carriage
// return, and before any other character it just drops out, so two backslashes give one. A single
// backslash at the very end is kept.
std::string Entschluesseln(const std::string& t) {
    std::string aus;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '\\' || i + 1 == t.size()) {
            aus += t[i];
            continue;
        }
        const char c = t[++i];
        aus += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return aus;
}

// Splits at the real tabs first and decodes each field afterwards; the other way round, a tab
// inside a cell would cut it in two. There is always at least one field, so f[0] may be read even
// for a blank line.
std::vector<std::string> Felder(const std::string& zeile) {
    std::vector<std::string> f;
    std::size_t a = 0;
    for (std::size_t b; (b = zeile.find('\t', a)) != std::string::npos; a = b + 1)
        f.push_back(Entschluesseln(zeile.substr(a, b - a)));
    f.push_back(Entschluesseln(zeile.substr(a)));
    return f;
}

// Runs the reading script on the workbook and collects its output. The path stands in single
// quotes in a shell command and so must not contain one itself. A failed reader fails the test,
// but what it printed is still evaluated.
Gelesen Lesen(const std::string& pfad) {
    Gelesen g;
    const std::string befehl =
        std::string(VARLO_PYTHON) + " " + VARLO_MAPPE_LESEN + " '" + pfad + "'";
    FILE* p = ::popen(befehl.c_str(), "r");
    EXPECT_TRUE(p);
    if (!p) return g;
    std::string text;
    char puffer[65536];
    for (std::size_t n; (n = std::fread(puffer, 1, sizeof puffer, p)) > 0;)
        text.append(puffer, n);
    EXPECT_EQ(::pclose(p), 0) << "openpyxl could not read " << pfad;
    // One record a line; this works because line feeds within a cell arrive escaped.
    std::istringstream ein(text);
    for (std::string zeile; std::getline(ein, zeile);) {
        const auto f = Felder(zeile);
        // The first field tells the kind of record. Without one of the three marks it is a cell:
        // sheet, row, column, type and value, of which only the type's first letter is kept.
        if (f[0] == "#blatt")
            g.blaetter.push_back(f[1]);
        else if (f[0] == "#frei")
            g.frei[f[1]] = f[2];
        else if (f[0] == "#breite")
            g.breite[{f[1], std::stoi(f[2])}] = std::stod(f[3]);
        else
            g.zellen[{f[0], std::stoi(f[1]), std::stoi(f[2])}] = Zelle{f[3][0], f[4]};
    }
    return g;
}

// What the workbook of `s` must hold, built cell by cell from the game.
struct Erwartet {
    std::vector<std::string> blaetter;
    std::map<std::string, std::string> frei;
    std::map<Ort, Zelle> zellen;
    // The sheet that T, N and Jahre write to. Neu sets it and must therefore be called before
    // them.
    std::string blatt;

    // `freiAb` is the first cell that still scrolls: "C2" freezes row 1 and columns A and B, "B2"
    // row 1 and column A.
    void Neu(std::string_view name, const char* freiAb) {
        blatt = std::string(name);
        blaetter.push_back(blatt);
        frei[blatt] = freiAb;
    }
    void T(int z, int c, std::string t) { zellen[{blatt, z, c}] = {'s', std::move(t)}; }
    void N(int z, int c, long long v) { zellen[{blatt, z, c}] = {'n', std::to_string(v)}; }
    // The year headings from column `c` on, beginning with year 0 as 1500. With 20 years and c =
    // 3, 1500 stands in column 3, 1520 in column 23 and "Ende" in column 24.
    void Jahre(const Spiel& s, int c) {
        for (int y = 0; y <= s.AnzJahre; ++y)
            N(1, c + y, 1500 + y);
        T(1, c + s.AnzJahre + 1, "Ende");
    }
};

// Sets up the sheets in the order the workbook must have them, since their names are compared as a
// list. `z` is the running row, except where it first counts the columns of the ranking's
// headings.
Erwartet Inhalt(const Spiel& s) {
    Erwartet e;
    const int G = s.AnzGruppen, K = s.AnzArten, J = s.AnzJahre;
    e.Neu("Rangliste", "C2");
    int z = 1;
    for (const char* k : {"Platz", "Gruppe", "Geld", "Endwert", "Endvermögen", "Anteil (%)"})
        e.T(1, z++, k);
    z = 2;
    for (const Rangplatz& r : Rangliste(s)) {
        e.N(z, 1, r.Platz);
        e.T(z, 2, s.Gruppenname(r.Gruppe));
        e.N(z, 3, s.Vermoegen(r.Gruppe, J));
        e.N(z, 4, s.Endwert(r.Gruppe));
        e.N(z, 5, s.Vermoegen(r.Gruppe, J + 1));
        // Without a share no cell is expected at all. The test compares the number of cells, so a
        // zero written in its place would be noticed.
        if (r.Prozent) e.N(z, 6, *r.Prozent);
        ++z;
    }
    for (const auto& t : Tabellen3) {
        e.Neu(Tabellentitel(t.name), "C2");
        e.T(1, 1, "Gruppe");
        e.T(1, 2, "Art");
        e.Jahre(s, 3);
        // Only some tables have a row of sums; it follows the last article as index K + 1.
        const int bis = MitSummenzeile(t.name) ? K + 1 : K;
        z = 2;
        // The row runs on over both loops, so the groups stand one below the other. With 7
        // articles and a row of sums each group takes 8 rows, and group 2 starts in row 10.
        for (int g = 1; g <= G; ++g)
            for (int k = 1; k <= bis; ++k, ++z) {
                e.T(z, 1, s.Gruppenname(g));
                e.T(z, 2, k > K ? "Summe" : s.Besitzname(k));
                for (int y = 0; y <= J + 1; ++y)
                    e.N(z, 3 + y, (s.*t.glied)(g, k, y));
            }
    }
    for (const auto& t : Tabellen2) {
        e.Neu(Tabellentitel(t.name), "B2");
        e.T(1, 1, "Gruppe");
        e.Jahre(s, 2);
        for (int g = 1; g <= G; ++g) {
            e.T(g + 1, 1, s.Gruppenname(g));
            for (int y = 0; y <= J + 1; ++y)
                e.N(g + 1, 2 + y, (s.*t.glied)(g, y));
        }
    }
    e.Neu("Vorgaben", "C2");
    const char* const arten[] = {"Anfangsbesitz",   "Landverbrauch", "Kaufpreis", "Steuersatz",
                                 "Produktionssatz", "Bedarfssatz",   "Endpreis",  "Maximalbesitz"};
    // In the same order as the headings in `arten`: entry i fills the column under heading i, so
    // the two lists may only be changed together.
    const Liste<int16_t> Spiel::*const listen[] = {
        &Spiel::Anfangsbesitz,   &Spiel::Landverbrauch, &Spiel::Preis,    &Spiel::Steuersatz,
        &Spiel::Produktionssatz, &Spiel::Bedarfssatz,   &Spiel::Endpreis, &Spiel::Kauflimit};
    e.T(1, 1, "Nr");
    e.T(1, 2, "Art");
    for (int i = 0; i < 8; ++i)
        e.T(1, 3 + i, arten[i]);
    for (int k = 1; k <= K; ++k) {
        e.N(k + 1, 1, k);
        e.T(k + 1, 2, s.Besitzname(k));
        for (int i = 0; i < 8; ++i)
            e.N(k + 1, 3 + i, (s.*listen[i])(k));
    }
    // One row stays blank between the blocks. With 7 articles and 4 groups these headings stand in
    // row 10, the groups in rows 11 to 14, and the next block begins in row 16.
    z = K + 3;
    e.T(z, 1, "Nr");
    e.T(z, 2, "Gruppe");
    e.T(z, 3, "Anfangskapital");
    for (int g = 1; g <= G; ++g) {
        e.N(z + g, 1, g);
        e.T(z + g, 2, s.Gruppenname(g));
        e.N(z + g, 3, s.Startkapital(g));
    }
    z += G + 2;
    for (auto [name, wert] : {std::pair{"Gruppen", G},
                              {"Arten", K},
                              {"Jahre", J},
                              {"Lagerkapazität", int{s.Lagerkapazitaet}}}) {
        e.T(z, 2, name);
        e.N(z++, 3, wert);
    }
    e.T(z, 2, "Schulden erlaubt");
    e.T(z++, 3, s.SchuldenErlaubt ? "Ja" : "Nein");
    e.T(z, 2, "Bemerkung");
    // A cell breaks its lines with LF alone.
    std::string bemerkung = s.Bemerkung;
    // Each pass removes one carriage return, so the loop ends; a carriage return without a line
    // feed after it stays.
    for (std::size_t i; (i = bemerkung.find("\r\n")) != std::string::npos;)
        bemerkung.erase(i, 1);
    if (!bemerkung.empty()) e.T(z, 3, bemerkung);
    return e;
}

// Names that look like markup, formulas or quoted text.
Spiel Merkwuerdig() {
    // A leading =, +, - or @ makes spreadsheets take typed text for a formula. "_x0041_" is the
    // form in which xlsx files write a character by its number, here an A; it must come back as
    // these seven characters.
    Spiel s = test::Gespielt(4, 20);
    s.Gruppenname(1) = "=SUMME(A1:A9)";
    s.Gruppenname(2) = "<b>Orden</b> & \"Söhne\"";
    s.Gruppenname(3) = "+Malteser";
    s.Gruppenname(4) = "@Templer; 'ß'";
    s.Besitzname(2) = "-Häuser";
    s.Besitzname(3) = "=1+1";
    s.Bemerkung = "Runde <i>zwei</i>\r\nÄrger über \"Preise\"\tund _x0041_";
    s.SchuldenErlaubt = 1;
    return s;
}

// The game is given as a function, so it is built when the test runs and not while the cases are
// being registered.
struct Fall {
    const char* name;
    Spiel (*spiel)();
};

// Printed by its name: the test's name stays the same from build to build.
void PrintTo(const Fall& f, std::ostream* os) {
    *os << f.name;
}

class Arbeitsmappe : public ::testing::TestWithParam<Fall> {};

TEST_P(Arbeitsmappe, LiestSichZurueckWieDasSpiel) {
    const Spiel s = GetParam().spiel();
    test::Ordner o;
    const std::string pfad = o / "Spiel.xlsx";
    ASSERT_EQ(ArbeitsmappeSchreiben(s, pfad), 0);
    const Gelesen g = Lesen(pfad);
    const Erwartet e = Inhalt(s);
    EXPECT_EQ(g.blaetter, e.blaetter);
    EXPECT_EQ(g.frei, e.frei);
    for (const auto& [ort, zelle] : e.zellen) {
        const auto it = g.zellen.find(ort);
        // Ends the test at a missing cell, because the next check reads through the iterator.
        ASSERT_NE(it, g.zellen.end()) << std::get<0>(ort) << " " << std::get<1>(ort) << ","
                                      << std::get<2>(ort) << " fehlt: " << zelle.wert;
        EXPECT_EQ(it->second, zelle)
            << std::get<0>(ort) << " " << std::get<1>(ort) << "," << std::get<2>(ort) << ": "
            << it->second.typ << " " << it->second.wert << " statt " << zelle.typ << " "
            << zelle.wert;
    }
    // Every expected cell has been found by now, so equal counts mean that the workbook holds no
    // further ones.
    EXPECT_EQ(g.zellen.size(), e.zellen.size());
    // Every column is at least as wide as its longest entry.
    for (const auto& [ort, zelle] : e.zellen) {
        const auto& [blatt, z, c] = ort;
        // Counts characters, not bytes: in UTF-8 every byte of the form 10xxxxxx continues a
        // character. "Ärger" has 6 bytes and counts as 5.
        const std::size_t zeichen = static_cast<std::size_t>(std::count_if(
            zelle.wert.begin(), zelle.wert.end(), [](char ch) { return (ch & 0xC0) != 0x80; }));
        const auto b = g.breite.find({blatt, c});
        ASSERT_NE(b, g.breite.end()) << blatt << " " << c;
        // Beyond 60 characters a column need not grow any further, so a long remark does not
        // demand a column of its full length.
        EXPECT_GE(b->second, std::min<double>(static_cast<double>(zeichen), 60))
            << blatt << " " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Spiele, Arbeitsmappe,
                         ::testing::Values(Fall{"Programmstart", test::Programmstart},
                                           Fall{"Merkwuerdige_Namen", Merkwuerdig}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Arbeitsmappe, EinFehlenderOrdnerIstEinDateifehler) {
    test::Ordner o;
    // The folder "fehlt" is never created, so the path is what fails. The exact number is checked,
    // not merely that it differs from 0.
    EXPECT_EQ(ArbeitsmappeSchreiben(test::Programmstart(), o / "fehlt/Spiel.xlsx"), 76);
}

// A tournament's ranking: one sheet, names as text, figures as numbers, an
// empty share left empty; the module writes what the linked core writes.
TEST(Arbeitsmappe, TurnierRangliste) {
    std::vector<Tischwertung> tische(3);
    tische[0].Gruppen = {{"=Adler", 900}, {"Bären", 300}};
    tische[1].Fehler = "Der Tisch antwortet nicht.";
    tische[2].Gruppen = {{"Füchse", 900}, {"Pleite", -20}};
    const std::vector<Turnierplatz> r = TurnierRangliste(tische);
    const std::vector<std::string> namen = {"Nord", "Süd", "<Ost>"};
    test::Ordner o;
    ASSERT_EQ(TurniermappeSchreiben(r, namen, o / "Turnier.xlsx"), 0);
    const Gelesen g = Lesen(o / "Turnier.xlsx");
    EXPECT_EQ(g.blaetter, std::vector<std::string>{std::string(TurnierBlatt)});
    std::map<Ort, Zelle> soll;
    const std::string b(TurnierBlatt);
    const char* const kopf[] = {"Platz", "Tisch", "Nr", "Gruppe", "Endvermögen", "Anteil (%)"};
    for (int c = 0; c < 6; ++c)
        soll[{b, 1, c + 1}] = {'s', kopf[c]};
    const struct {
        int platz;
        const char *tisch, *gruppe;
        int nr, wert;
        const char* anteil;
    } zeilen[] = {{1, "Nord", "=Adler", 1, 900, "100"},
                  {1, "<Ost>", "Füchse", 1, 900, "100"},
                  {3, "Nord", "Bären", 2, 300, "33"},
                  {4, "<Ost>", "Pleite", 2, -20, nullptr}};
    int z = 2;
    for (const auto& l : zeilen) {
        soll[{b, z, 1}] = {'n', std::to_string(l.platz)};
        soll[{b, z, 2}] = {'s', l.tisch};
        soll[{b, z, 3}] = {'n', std::to_string(l.nr)};
        soll[{b, z, 4}] = {'s', l.gruppe};
        soll[{b, z, 5}] = {'n', std::to_string(l.wert)};
        if (l.anteil) soll[{b, z, 6}] = {'n', l.anteil};
        ++z;
    }
    EXPECT_EQ(g.zellen, soll);
    EXPECT_EQ(TurniermappeSchreiben(r, namen, o / "fehlt/Turnier.xlsx"), 76);

    void* modul = ::dlopen(VARLO_MAPPENMODUL, RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(modul) << ::dlerror();
    const auto schreiben =
        reinterpret_cast<Turniermappenschreiber>(::dlsym(modul, Turniermappeneinstieg));
    ASSERT_TRUE(schreiben);
    EXPECT_NE(schreiben, &varlo_turniermappe_schreiben);
    ASSERT_TRUE(schreiben(r, namen, o / "Modul.xlsx"));
    EXPECT_EQ(Lesen(o / "Modul.xlsx").zellen, soll);
}

// The module the program loads at its first workbook writes what the linked
// core writes.
TEST(Arbeitsmappe, DasModulSchreibtDieselbeMappe) {
    // RTLD_NOW resolves every symbol at once, so one that is missing shows here and not in the
    // middle of writing. RTLD_LOCAL keeps the module's symbols out of the lookup for libraries
    // loaded later.
    void* modul = ::dlopen(VARLO_MAPPENMODUL, RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(modul) << ::dlerror();
    const auto schreiben = reinterpret_cast<Mappenschreiber>(::dlsym(modul, Mappeneinstieg));
    ASSERT_TRUE(schreiben);
    // Shows that the module brought its own function; with the linked one the comparison below
    // would set the core against itself.
    EXPECT_NE(schreiben, &varlo_mappe_schreiben);
    const Spiel s = Merkwuerdig();
    test::Ordner o;
    // The two report success differently: the module's function with true, ArbeitsmappeSchreiben
    // with 0.
    ASSERT_TRUE(schreiben(s, o / "Modul.xlsx"));
    ASSERT_EQ(ArbeitsmappeSchreiben(s, o / "Gelinkt.xlsx"), 0);
    const Gelesen m = Lesen(o / "Modul.xlsx"), g = Lesen(o / "Gelinkt.xlsx");
    EXPECT_EQ(m.blaetter, g.blaetter);
    EXPECT_EQ(m.zellen, g.zellen);
    EXPECT_EQ(m.breite, g.breite);
    // Two workbooks that both read back as empty would also be equal.
    EXPECT_FALSE(m.zellen.empty());
}

} // namespace
} // namespace varlo
