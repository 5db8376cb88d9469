/*
 * Builds the game's and the tournament's workbooks with libxlsxwriter. Each sheet is filled
 * through a small wrapper that writes cells and records the widest entry of every column, so the
 * column widths can be set only once the sheet is full. Row 0 is the header row and gets the bold
 * format by its number alone. The workbook owns its sheets and formats, and closing it writes the
 * file and frees them, so no cell may be written after that. The two C entries at the end pass
 * their arguments on to these builders.
 */
#include "arbeitsmappenkern.h"

#include "arbeitsmappe.h"

#include "beschriftung.h"
#include "model/rangliste.h"
#include "model/spieltabellen.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <vector>

namespace varlo {

namespace {

// Width of a column in characters: what the longest entry needs, within bounds.
constexpr double MinBreite = 6, MaxBreite = 60, Rand = 2;

// Counts the bytes that do not continue a UTF-8 sequence, which gives characters instead of bytes:
// "Endvermögen" has 12 bytes and counts as 11.
std::size_t Zeichen(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A cell breaks its lines with LF; the program's texts (the remark) carry CR LF,
// and a CR would not survive the XML of the file.
std::string Zellentext(std::string_view text) {
    std::string t;
    t.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            t += text[i];
        } else {
            t += '\n';
            // Skips the LF of a CR LF pair, so "a\r\nb" becomes two lines, not three; a lone CR
            // becomes a line break too.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
    }
    return t;
}

// One sheet being written; it keeps the widest entry of every column.
class Blatt {
  public:
    Blatt(lxw_workbook* mappe, std::string_view name, lxw_format* kopf)
        : blatt_(workbook_add_worksheet(mappe, std::string(name).c_str())), kopf_(kopf) {}

    // Has to be asked before anything is written: the library returns no sheet when it refuses the
    // name, for instance a duplicate or one that is too long.
    bool gueltig() const { return blatt_ != nullptr; }

    void Text(int zeile, int spalte, std::string_view text) {
        const std::string t = Zellentext(text);
        // Written as a string cell, so a group name beginning with "=" stays text and does not
        // become a formula.
        worksheet_write_string(blatt_, Z(zeile), S(spalte), t.c_str(),
                               zeile == 0 ? kopf_ : nullptr);
        Messen(spalte, Zeichen(t));
    }
    void Zahl(int zeile, int spalte, double wert) {
        worksheet_write_number(blatt_, Z(zeile), S(spalte), wert, zeile == 0 ? kopf_ : nullptr);
        // Measures the whole part only: 1234.5 counts as 4 characters, and a minus sign counts as
        // one where the whole part keeps it.
        Messen(spalte, std::to_string(static_cast<long long>(wert)).size());
    }
    void Kopf(int spalte, std::string_view text) { Text(0, spalte, text); }

    // Freezes the header row and the first `spalten` columns, sets the widths.
    void Abschliessen(int spalten) {
        // Called last for a sheet, since columns written later would not be measured. "Platz"
        // alone gives a width of 5 + 2 = 7, "Nr" is raised from 4 to 6, and a long remark stops at
        // 60.
        worksheet_freeze_panes(blatt_, 1, S(spalten));
        for (std::size_t c = 0; c < breite_.size(); ++c)
            worksheet_set_column(
                blatt_, S(static_cast<int>(c)), S(static_cast<int>(c)),
                std::clamp(static_cast<double>(breite_[c]) + Rand, MinBreite, MaxBreite), nullptr);
    }

  private:
    static lxw_row_t Z(int z) { return static_cast<lxw_row_t>(z); }
    static lxw_col_t S(int s) { return static_cast<lxw_col_t>(s); }
    void Messen(int spalte, std::size_t n) {
        const auto c = static_cast<std::size_t>(spalte);
        // Columns may be written in any order; those skipped start at 0 and end up with the
        // minimum width.
        if (breite_.size() <= c) breite_.resize(c + 1, 0);
        breite_[c] = std::max(breite_[c], n);
    }

    lxw_worksheet* blatt_;
    lxw_format* kopf_;
    std::vector<std::size_t> breite_;
};

// The year columns from column `erste` on: 1500 ... as numbers, "Ende" as text.
void Jahreskopf(Blatt& b, const Spiel& s, int erste) {
    // Includes the end year, so there are endjahr() + 1 columns: with endjahr() = 11 and `erste` =
    // 2 the years fill columns 2 to 12 and "Ende" stands in column 13.
    for (int y = 0; y <= s.endjahr(); ++y)
        if (y == s.endjahr())
            b.Kopf(erste + y, EndjahrText);
        else
            b.Zahl(0, erste + y, Kalenderjahr(y));
}

void Rangliste(Blatt& b, const Spiel& s) {
    const char* const kopf[] = {"Platz", "Gruppe", "Geld", "Endwert", "Endvermögen", "Anteil (%)"};
    for (int c = 0; c < 6; ++c)
        b.Kopf(c, kopf[c]);
    int z = 1;
    // The qualified name is needed: inside this function the plain name finds only the sheet
    // writer itself.
    for (const Rangplatz& r : varlo::Rangliste(s)) {
        b.Zahl(z, 0, r.Platz);
        b.Text(z, 1, Gruppentext(s, r.Gruppe));
        b.Zahl(z, 2, r.Geld);
        b.Zahl(z, 3, r.Endwert);
        b.Zahl(z, 4, r.Endvermoegen);
        // A missing share leaves the cell empty, so it cannot be mistaken for 0 percent.
        if (r.Prozent) b.Zahl(z, 5, *r.Prozent);
        ++z;
    }
    b.Abschliessen(2);
}

void Tabelle(Blatt& b, const Spiel& s, const Spieltabelle<Tabelle3>& e) {
    b.Kopf(0, "Gruppe");
    b.Kopf(1, "Art");
    Jahreskopf(b, s, 2);
    // The sum row is one more kind after the last, labelled by `Arttext`. Three groups with four
    // kinds give 3 * 5 = 15 rows with it and 12 without.
    const int bis = MitSummenzeile(e.name) ? s.summenzeile() : s.AnzArten;
    int z = 1;
    for (int g = 1; g <= s.AnzGruppen; ++g)
        for (int k = 1; k <= bis; ++k, ++z) {
            b.Text(z, 0, Gruppentext(s, g));
            b.Text(z, 1, Arttext(s, k));
            // The same range of years as in `Jahreskopf`, so that each figure stands under its
            // year; a change to one needs the other.
            for (int y = 0; y <= s.endjahr(); ++y)
                b.Zahl(z, 2 + y, (s.*e.glied)(g, k, y));
        }
    b.Abschliessen(2);
}

void Tabelle(Blatt& b, const Spiel& s, const Spieltabelle<Tabelle2>& e) {
    b.Kopf(0, "Gruppe");
    Jahreskopf(b, s, 1);
    for (int g = 1; g <= s.AnzGruppen; ++g) {
        // The group's number serves as the row, since groups count from 1 and row 0 holds the
        // header.
        b.Text(g, 0, Gruppentext(s, g));
        for (int y = 0; y <= s.endjahr(); ++y)
            b.Zahl(g, 1 + y, (s.*e.glied)(g, y));
    }
    b.Abschliessen(1);
}

void Vorgaben(Blatt& b, const Spiel& s) {
    b.Kopf(0, "Nr");
    b.Kopf(1, "Art");
    int c = 2;
    // This filter and its order have to match those of the loop over the kinds below, or the
    // figures slip under the wrong titles.
    for (const auto& e : Zahlenlisten)
        if (e.je == Bezug::Art && !e.berechnet) b.Kopf(c++, Tabellentitel(e.name));
    int z = 1;
    for (int k = 1; k <= s.AnzArten; ++k, ++z) {
        b.Zahl(z, 0, k);
        b.Text(z, 1, Arttext(s, k));
        c = 2;
        for (const auto& e : Zahlenlisten)
            if (e.je == Bezug::Art && !e.berechnet) b.Zahl(z, c++, (s.*e.glied)(k));
    }
    // Leaves one row empty between the blocks. With 5 kinds in rows 1 to 5, row 6 stays empty, the
    // group header stands in row 7 and the groups start in row 8.
    ++z;
    b.Text(z, 0, "Nr");
    b.Text(z, 1, Tabellentitel("Gruppenname"));
    b.Text(z, 2, Tabellentitel("Startkapital"));
    ++z;
    for (int g = 1; g <= s.AnzGruppen; ++g, ++z) {
        b.Zahl(z, 0, g);
        b.Text(z, 1, Gruppentext(s, g));
        b.Zahl(z, 2, s.Startkapital(g));
    }
    ++z;
    const std::pair<const char*, int> zahlen[] = {{"Gruppen", s.AnzGruppen},
                                                  {"Arten", s.AnzArten},
                                                  {"Jahre", s.AnzJahre},
                                                  {"Lagerkapazität", s.Lagerkapazitaet}};
    for (const auto& [name, wert] : zahlen) {
        b.Text(z, 1, name);
        b.Zahl(z++, 2, wert);
    }
    b.Text(z, 1, "Schulden erlaubt");
    b.Text(z++, 2, s.SchuldenErlaubt ? "Ja" : "Nein");
    b.Text(z, 1, "Bemerkung");
    b.Text(z, 2, s.Bemerkung);
    b.Abschliessen(2);
}

// Writes the workbook to the file `datei`; false when the library failed.
bool MappeSchreiben(const Spiel& s, const std::string& datei) {
    lxw_workbook* mappe = workbook_new(datei.c_str());
    if (!mappe) return false;
    lxw_format* kopf = workbook_add_format(mappe);
    format_set_bold(kopf);
    bool ok = true;
    // A sheet that cannot be made is skipped and remembered in `ok`; the others are still written.
    // The type of the table's entry picks the matching `Tabelle` overload.
    auto blatt = [&](std::string_view name, auto&& fuellen) {
        Blatt b(mappe, name, kopf);
        if (b.gueltig())
            fuellen(b);
        else
            ok = false;
    };
    blatt(RanglisteBlatt, [&](Blatt& b) { Rangliste(b, s); });
    for (const auto& e : Tabellen3)
        blatt(Tabellentitel(e.name), [&](Blatt& b) { Tabelle(b, s, e); });
    for (const auto& e : Tabellen2)
        blatt(Tabellentitel(e.name), [&](Blatt& b) { Tabelle(b, s, e); });
    blatt(VorgabenBlatt, [&](Blatt& b) { Vorgaben(b, s); });
    // The close stands before `ok` so that it runs in every case; the other way round, a failed
    // sheet would leave the workbook open and its memory held.
    return workbook_close(mappe) == LXW_NO_ERROR && ok;
}

bool TurniermappeSchreiben_(const std::vector<Turnierplatz>& rangliste,
                            const std::vector<std::string>& tischnamen, const std::string& datei) {
    lxw_workbook* mappe = workbook_new(datei.c_str());
    if (!mappe) return false;
    lxw_format* kopf = workbook_add_format(mappe);
    format_set_bold(kopf);
    Blatt b(mappe, TurnierBlatt, kopf);
    if (b.gueltig()) {
        const char* const koepfe[] = {"Platz",  "Tisch",       "Nr",
                                      "Gruppe", "Endvermögen", "Anteil (%)"};
        for (int c = 0; c < 6; ++c)
            b.Kopf(c, koepfe[c]);
        int z = 1;
        for (const Turnierplatz& p : rangliste) {
            b.Zahl(z, 0, p.Platz);
            // `Tisch` is an index from 0 into the names; one beyond the list gives an empty name
            // instead of a read past its end.
            b.Text(z, 1, p.Tisch < tischnamen.size() ? tischnamen[p.Tisch] : std::string());
            b.Zahl(z, 2, p.Gruppe);
            b.Text(z, 3, p.Gruppenname);
            b.Zahl(z, 4, p.Endvermoegen);
            if (p.Anteil) b.Zahl(z, 5, *p.Anteil);
            ++z;
        }
        b.Abschliessen(2);
    }
    // Closes first here too; `gueltig` afterwards only compares the pointer and does not touch the
    // freed sheet.
    return workbook_close(mappe) == LXW_NO_ERROR && b.gueltig();
}

} // namespace

} // namespace varlo

// C linkage keeps the name exactly as `Mappeneinstieg` spells it, which the lookup in the module
// relies on. The caller casts the found address, so a changed signature has to be changed in
// `Mappenschreiber` as well.
extern "C" VARLO_KERNEINSTIEG bool varlo_mappe_schreiben(const varlo::Spiel& s,
                                                         const std::string& datei) {
    return varlo::MappeSchreiben(s, datei);
}

extern "C" VARLO_KERNEINSTIEG bool
varlo_turniermappe_schreiben(const std::vector<varlo::Turnierplatz>& rangliste,
                             const std::vector<std::string>& tischnamen, const std::string& datei) {
    return varlo::TurniermappeSchreiben_(rangliste, tischnamen, datei);
}
