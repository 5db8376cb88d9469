/*
 * Keeps a game's change history as a bounded queue of entries and replays it from a stored
 * starting game. WerteVergleichen turns two states of a game into a list of value changes, and
 * WerteAnwenden writes such a list into a game, resizing tables through Setzen and Umformen.
 * Anfuegen uses the same replay to fold each dropped entry into the starting point, so starting
 * point plus kept entries still lead to the same values; Endstand walks that path to its end and
 * recomputes. The entry count and werte_ must move together with the queue, since both limits
 * depend on them. AenderungBeschreiben and Eintragstext produce the German wording from the same
 * two states, independently of the value list.
 */
#include "spielprotokoll.h"

#include "jahresrechnung.h"
#include "spieltabellen.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace varlo {

void Spielprotokoll::Anfuegen(Protokolleintrag e, const Spiel* vorher) {
    e.Text = Zeilentext(e.Text, MaxText);
    e.Begruendung = Zeilentext(e.Begruendung, MaxBegruendung);
    e.Zeit = Zeilentext(e.Zeit, 40);
    e.Spieluhr = Zeilentext(e.Spieluhr, 40);
    // Only the first entry that is not of kind Text fixes the starting point; later values of
    // `vorher` are ignored. It must be taken before the trimming below, which moves it forward.
    if (!anfang_ && vorher && e.Art != Eintragsart::Text) {
        anfang_ = *vorher;
        AnfangBereinigen(*anfang_);
    }
    // Counted before the move in the next line, which takes the values out of `e`.
    werte_ += e.Werte.size();
    eintraege_.push_back(std::move(e));
    // A loop, because one large entry can push out several small ones. With 399990 values kept and
    // 30 new ones the total is 400020; dropping a front entry of 25 gives 399995 and the loop
    // ends. The `size() > 1` test keeps the newest entry even if it alone exceeds MaxWerte.
    while (eintraege_.size() > Grenze || (werte_ > MaxWerte && eintraege_.size() > 1)) {
        // The starting point moves past the entry that goes.
        if (anfang_ && eintraege_.front().Art != Eintragsart::Text)
            WerteAnwenden(*anfang_, eintraege_.front().Werte);
        werte_ -= eintraege_.front().Werte.size();
        eintraege_.pop_front();
        // Keeps the numbering stable: after the first drop eintrag(0) has number 1, the number it
        // had before at index 1.
        ++weggelassen_;
    }
}

// Applies only the entry limit, where a single drop is enough because one entry is added at a
// time. MaxWerte is not checked here; a later Anfuegen trims by it.
void Spielprotokoll::Einlesen(Protokolleintrag e) {
    werte_ += e.Werte.size();
    eintraege_.push_back(std::move(e));
    if (eintraege_.size() > Grenze) {
        werte_ -= eintraege_.front().Werte.size();
        eintraege_.pop_front();
        ++weggelassen_;
    }
}

void Spielprotokoll::WerteSetzen(std::size_t i, Eintragsart art, bool korrektur,
                                 std::vector<Wertwechsel> w) {
    // `at` throws for an index outside the queue before the counter or the entry is touched.
    Protokolleintrag& e = eintraege_.at(i);
    // The old size is subtracted first; it is part of werte_, so the unsigned value cannot wrap.
    // `w.size()` has to be read before `w` is moved from below.
    werte_ = werte_ - e.Werte.size() + w.size();
    e.Art = art;
    e.Korrektur = korrektur;
    e.Werte = std::move(w);
}

namespace {

// The order must match the values of Eintragsart: Artname indexes with the enum value and
// ArtZuName casts the index back. The names are also what the game file holds, so renaming one
// makes entries already written under it unreadable by name.
constexpr std::array<std::string_view, 15> Artnamen = {
    "Text",         "Kauf",        "Rueckgabe",   "Aenderung", "NeuesSpiel",  "Rueckgaengig",
    "Wiederholen",  "Ersetzt",     "Begruendung", "Geoeffnet", "Gespeichert", "Wiederhergestellt",
    "UhrGestartet", "UhrGestoppt", "Jahr",
};

// The game's single values the record names.
struct Einzelwert {
    std::string_view name;
    int16_t Spiel::*glied;
};
// Only the int16_t members fit this pointer type. The remark is a string and is therefore handled
// separately wherever this list is walked.
constexpr Einzelwert Einzelwerte[] = {
    {"AnzGruppen", &Spiel::AnzGruppen}, {"AnzArten", &Spiel::AnzArten},
    {"AnzJahre", &Spiel::AnzJahre},     {"Lagerkapazitaet", &Spiel::Lagerkapazitaet},
    {"AktJahr", &Spiel::AktJahr},       {"SchuldenErlaubt", &Spiel::SchuldenErlaubt},
};
constexpr std::string_view BemerkungFeld = "Bemerkung";

// Largest upper bounds a record may ask of a table: a game file's counts
// (4 groups in the table sections, 99 kinds, 99 years), the sum row and
// the end column.
constexpr int GrenzeG = 8, GrenzeK = 101, GrenzeY = 101;

using WW = Wertwechsel;

WW Zahlwechsel(std::string_view feld, int i, int j, int l, int16_t alt, int16_t neu) {
    WW w;
    w.feld = feld;
    w.i = static_cast<int16_t>(i);
    w.j = static_cast<int16_t>(j);
    w.l = static_cast<int16_t>(l);
    w.alt = alt;
    w.neu = neu;
    return w;
}
WW Textwechsel(std::string_view feld, int i, std::string alt, std::string neu) {
    WW w;
    w.art = WW::Art::Text;
    w.feld = feld;
    w.i = static_cast<int16_t>(i);
    w.altText = std::move(alt);
    w.neuText = std::move(neu);
    return w;
}
// The new upper bounds travel in i, j and l, while alt and neu stay 0. The old bounds are not
// kept, so a size change can be replayed forward but not turned back from the entry alone.
WW Groessenwechsel(std::string_view feld, int i, int j = 0, int l = 0) {
    WW w = Zahlwechsel(feld, i, j, l, 0, 0);
    w.art = WW::Art::Groesse;
    return w;
}

void Groesse(std::vector<WW>& aus, std::string_view name, const Tabelle3& v, const Tabelle3& n) {
    if (v.gOben() != n.gOben() || v.kOben() != n.kOben() || v.yOben() != n.yOben())
        aus.push_back(Groessenwechsel(name, n.gOben(), n.kOben(), n.yOben()));
}
void Groesse(std::vector<WW>& aus, std::string_view name, const Tabelle2& v, const Tabelle2& n) {
    if (v.gOben() != n.gOben() || v.yOben() != n.yOben())
        aus.push_back(Groessenwechsel(name, n.gOben(), n.yOben()));
}
template <class T>
void Groesse(std::vector<WW>& aus, std::string_view name, const Liste<T>& v, const Liste<T>& n) {
    if (v.obergrenze() != n.obergrenze()) aus.push_back(Groessenwechsel(name, n.obergrenze()));
}

// Cells of `n` unlike `v` (cells `v` lacks count as 0), a group's block at
// a time while blocks are equal.
void Zellen(std::vector<WW>& aus, std::string_view name, const Tabelle3& v, const Tabelle3& n) {
    // Only with equal kind and year bounds does a cell sit at the same offset in both tables;
    // otherwise the cells are compared one by one by index.
    const bool gleicheForm = v.kOben() == n.kOben() && v.yOben() == n.yOben();
    const auto breite = static_cast<std::size_t>(n.yOben() + 1);
    for (int g = 0; g <= n.gOben(); ++g) {
        if (gleicheForm && g <= v.gOben()) {
            const std::size_t block = static_cast<std::size_t>(n.kOben() + 1) * breite;
            // The pointer to row 0 is read on across all rows of the group, so this relies on
            // Tabelle3 storing a group's rows one after another without gaps.
            const int16_t* a = v.zeile(g, 0).data();
            const int16_t* b = n.zeile(g, 0).data();
            if (std::equal(a, a + block, b)) continue;
        }
        for (int k = 0; k <= n.kOben(); ++k) {
            const auto zn = n.zeile(g, k);
            if (gleicheForm && g <= v.gOben()) {
                const auto zv = v.zeile(g, k);
                if (std::equal(zv.begin(), zv.end(), zn.begin())) continue;
            }
            for (int y = 0; y <= n.yOben(); ++y) {
                // A cell that is new and 0 yields no entry. A replay therefore agrees only if the
                // cells Umformen adds start at 0.
                const int16_t alt = v.gueltig(g, k, y) ? v(g, k, y) : int16_t{0};
                const int16_t neu = zn[static_cast<std::size_t>(y)];
                if (alt != neu) aus.push_back(Zahlwechsel(name, g, k, y, alt, neu));
            }
        }
    }
}
// Years von ... bis (clipped to the table) of every group.
void Zellen(std::vector<WW>& aus, std::string_view name, const Tabelle2& v, const Tabelle2& n,
            int von, int bis) {
    // Without the clip a `bis` beyond the table would index `n` outside its years. The caller
    // passes 0 to get the start money alone.
    bis = std::min(bis, n.yOben());
    for (int g = 0; g <= n.gOben(); ++g)
        for (int y = von; y <= bis; ++y) {
            const int16_t alt = v.gueltig(g, y) ? v(g, y) : int16_t{0};
            const int16_t neu = n(g, y);
            if (alt != neu) aus.push_back(Zahlwechsel(name, g, y, 0, alt, neu));
        }
}
void Zellen(std::vector<WW>& aus, std::string_view name, const Liste<int16_t>& v,
            const Liste<int16_t>& n) {
    // Entries that only `v` has are not listed; the size change recorded for the list cuts them
    // off on replay.
    if (v == n) return;
    for (int i = 0; i <= n.obergrenze(); ++i) {
        const int16_t alt = v.gueltig(i) ? v(i) : int16_t{0};
        if (alt != n(i)) aus.push_back(Zahlwechsel(name, i, 0, 0, alt, n(i)));
    }
}
void Zellen(std::vector<WW>& aus, std::string_view name, const Liste<std::string>& v,
            const Liste<std::string>& n) {
    if (v == n) return;
    for (int i = 0; i <= n.obergrenze(); ++i) {
        const std::string alt = v.gueltig(i) ? v(i) : std::string();
        if (alt != n(i)) aus.push_back(Textwechsel(name, i, alt, n(i)));
    }
}

// A table put in the shape of the given upper bounds, the values they share kept.
void Umformen(Tabelle3& t, int g, int k, int y) {
    // Built beside the old table and moved over it at the end, because changed bounds also shift
    // where cells lie. Bounds are inclusive: going from year bound 10 to 8 keeps years 0 to 8 and
    // loses 9 and 10, while going from 8 to 10 copies 0 to 8 and leaves 9 and 10 as the
    // constructor set them.
    Tabelle3 neu(g, k, y);
    for (int a = 0; a <= std::min(g, t.gOben()); ++a)
        for (int b = 0; b <= std::min(k, t.kOben()); ++b)
            for (int c = 0; c <= std::min(y, t.yOben()); ++c)
                neu(a, b, c) = t(a, b, c);
    t = std::move(neu);
}
void Umformen(Tabelle2& t, int g, int y) {
    Tabelle2 neu(g, y);
    for (int a = 0; a <= std::min(g, t.gOben()); ++a)
        for (int c = 0; c <= std::min(y, t.yOben()); ++c)
            neu(a, c) = t(a, c);
    t = std::move(neu);
}
template <class T> void Umformen(Liste<T>& l, int oben) {
    Liste<T> neu(oben);
    for (int i = 0; i <= std::min(oben, l.obergrenze()); ++i)
        neu(i) = std::move(l(i));
    l = std::move(neu);
}

// Returns false with the table untouched if the change does not fit. The size check comes before
// Umformen, so a record cannot demand a table of arbitrary size; a year bound of 101 is accepted,
// 102 refused.
bool Setzen(Tabelle3& t, const WW& w) {
    if (w.art == WW::Art::Groesse) {
        if (w.i < 0 || w.j < 0 || w.l < 0 || w.i > GrenzeG || w.j > GrenzeK || w.l > GrenzeY)
            return false;
        Umformen(t, w.i, w.j, w.l);
        return true;
    }
    if (w.art != WW::Art::Wert || !t.gueltig(w.i, w.j, w.l)) return false;
    t(w.i, w.j, w.l) = w.neu;
    return true;
}
// In a table of two dimensions j is the year, hence the check against GrenzeY; l is not looked at.
// This mirrors how Groesse fills the bounds for Tabelle2.
bool Setzen(Tabelle2& t, const WW& w) {
    if (w.art == WW::Art::Groesse) {
        if (w.i < 0 || w.j < 0 || w.i > GrenzeG || w.j > GrenzeY) return false;
        Umformen(t, w.i, w.j);
        return true;
    }
    if (w.art != WW::Art::Wert || !t.gueltig(w.i, w.j)) return false;
    t(w.i, w.j) = w.neu;
    return true;
}
// Every list uses the kind bound as its limit, whether it is indexed by group or by kind.
template <class T> bool Setzen(Liste<T>& l, const WW& w) {
    if (w.art == WW::Art::Groesse) {
        if (w.i < 0 || w.i > GrenzeK) return false;
        Umformen(l, w.i);
        return true;
    }
    if (!l.gueltig(w.i)) return false;
    // Chosen at compile time, since a string and a number cannot both be assigned to one element
    // type. A list of any other type, such as the float one, accepts size changes but no single
    // entries.
    if constexpr (std::is_same_v<T, std::string>) {
        if (w.art != WW::Art::Text) return false;
        l(w.i) = w.neuText;
        return true;
    } else if constexpr (std::is_same_v<T, int16_t>) {
        if (w.art != WW::Art::Wert) return false;
        l(w.i) = w.neu;
        return true;
    } else {
        return false;
    }
}

} // namespace

void AnfangBereinigen(Spiel& s) {
    FuerJedeTabelle([&](const auto& e) {
        using T = typename std::remove_cvref_t<decltype(e)>::Typ;
        // ImAnfang is false only for lists of float, so all other tables pass through with their
        // values.
        if (ImAnfang(e)) return;
        T& t = s.*e.glied;
        if constexpr (std::is_same_v<T, Tabelle3>)
            t.Dimensionieren(t.gOben(), t.kOben(), t.yOben());
        else if constexpr (std::is_same_v<T, Tabelle2>)
            t.Dimensionieren(t.gOben(), t.yOben());
        else
            t.Dimensionieren(t.obergrenze());
    });
    // Neither member is among the single values a Wertwechsel can name, so a replay would carry a
    // leftover value along unchanged.
    s.AktGruppe = 0;
    s.MaxEndvermoegen = 0;
}

// A value beyond the list gives "Text" instead of reading past the array.
std::string_view Artname(Eintragsart a) {
    const auto i = static_cast<std::size_t>(a);
    return i < Artnamen.size() ? Artnamen[i] : std::string_view("Text");
}

std::optional<Eintragsart> ArtZuName(std::string_view name) {
    for (std::size_t i = 0; i < Artnamen.size(); ++i)
        if (Artnamen[i] == name) return static_cast<Eintragsart>(i);
    return std::nullopt;
}

// Hands back the matching entry's own name rather than the argument, so that the result can be
// stored in Wertwechsel::feld after the caller's buffer is gone.
std::string_view FeldSuchen(std::string_view name) {
    std::string_view gefunden;
    FuerJedeTabelle([&](const auto& e) {
        if (e.name == name) gefunden = e.name;
    });
    for (const Einzelwert& e : Einzelwerte)
        if (e.name == name) gefunden = e.name;
    if (name == BemerkungFeld) gefunden = BemerkungFeld;
    return gefunden;
}

// The order of the blocks is a rule: WerteAnwenden works front to back, and a cell in a newly
// added row is refused unless the size change came earlier.
std::vector<Wertwechsel> WerteVergleichen(const Spiel& v, const Spiel& n, bool voll) {
    std::vector<WW> aus;
    FuerJedeTabelle([&](const auto& e) { Groesse(aus, e.name, v.*e.glied, n.*e.glied); });
    for (const Einzelwert& e : Einzelwerte)
        if (v.*e.glied != n.*e.glied)
            aus.push_back(Zahlwechsel(e.name, 0, 0, 0, v.*e.glied, n.*e.glied));
    if (v.Bemerkung != n.Bemerkung)
        aus.push_back(Textwechsel(BemerkungFeld, 0, v.Bemerkung, n.Bemerkung));
    // Computed lists are left out unless `voll` is set.
    for (const auto& e : Zahlenlisten)
        if (!e.berechnet || voll) Zellen(aus, e.name, v.*e.glied, n.*e.glied);
    for (const auto& e : Namenlisten)
        Zellen(aus, e.name, v.*e.glied, n.*e.glied);
    // Kosten is compared in every case, even where it is marked as computed.
    for (const auto& e : Tabellen3)
        if (!e.berechnet || e.glied == &Spiel::Kosten || voll)
            Zellen(aus, e.name, v.*e.glied, n.*e.glied);
    // Without `voll` only Vermoegen is visited, and only year 0; with it every table of this shape
    // is compared over all its years.
    for (const auto& e : Tabellen2)
        if (voll || e.glied == &Spiel::Vermoegen)
            Zellen(aus, e.name, v.*e.glied, n.*e.glied, 0, voll ? (n.*e.glied).yOben() : 0);
    return aus;
}

bool WerteAnwenden(Spiel& s, std::span<const Wertwechsel> werte) {
    for (const WW& w : werte) {
        bool gefunden = false, ok = false;
        FuerJedeTabelle([&](const auto& e) {
            // FuerJedeTabelle offers no early exit here, so the flag skips the tables after the
            // match.
            if (gefunden || e.name != w.feld) return;
            gefunden = true;
            ok = Setzen(s.*e.glied, w);
        });
        // Setting a count such as AnzGruppen does not resize any table; that needs separate size
        // changes in the same list.
        for (const Einzelwert& e : Einzelwerte)
            if (!gefunden && e.name == w.feld) {
                gefunden = true;
                ok = w.art == WW::Art::Wert;
                if (ok) s.*e.glied = w.neu;
            }
        if (!gefunden && w.feld == BemerkungFeld) {
            gefunden = true;
            ok = w.art == WW::Art::Text;
            if (ok) s.Bemerkung = w.neuText;
        }
        // An unknown name leaves `ok` false and ends here as well. Changes already applied stay,
        // so a caller needing all or nothing must work on a copy, as Endstand does.
        if (!ok) return false;
    }
    return true;
}

std::optional<Spiel> Endstand(const Spielprotokoll& p) {
    if (!p.anfang()) return std::nullopt;
    Spiel s = *p.anfang();
    for (std::size_t i = 0; i < p.anzahl(); ++i)
        if (p.eintrag(i).Art != Eintragsart::Text && !WerteAnwenden(s, p.eintrag(i).Werte))
            return std::nullopt;
    // A file's starting point may give counts its tables do not hold.
    try {
        // Runs once, after the last entry, not between entries.
        AllesBerechnen(s);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
    return s;
}

bool Spielprotokoll::BegruendungSetzen(std::uint64_t nummer, std::string_view grund) {
    // The first test also protects the unsigned subtraction from wrapping. With 5 dropped and 3
    // kept, numbers 5 to 7 are valid: 7 - 5 = 2 is an index, 8 - 5 = 3 is refused, and 4 fails the
    // first test.
    if (nummer < weggelassen_ || nummer - weggelassen_ >= eintraege_.size()) return false;
    eintraege_[static_cast<std::size_t>(nummer - weggelassen_)].Begruendung =
        Zeilentext(grund, MaxBegruendung);
    return true;
}

std::string Zeilentext(std::string_view utf8, std::size_t max) {
    std::string aus;
    aus.reserve(std::min(utf8.size(), max));
    const std::size_t n = utf8.size();
    for (std::size_t i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length of the sequence. Length 0 marks bytes that cannot start
        // one: continuation bytes, 0xC0 and 0xC1, which could only start overlong forms, and 0xF5
        // upwards, which would lie beyond Unicode.
        std::size_t laenge = b < 0x80                ? 1
                             : b >= 0xC2 && b < 0xE0 ? 2
                             : b >= 0xE0 && b < 0xF0 ? 3
                             : b >= 0xF0 && b < 0xF5 ? 4
                                                     : 0;
        unsigned long zeichen = b;
        // Also catches a sequence cut off by the end of the text, so the loop below never reads
        // past it.
        bool gut = laenge != 0 && i + laenge <= n;
        if (gut && laenge > 1) {
            // The shift leaves just the payload bits of the lead byte: 0x1F for two bytes, 0x0F
            // for three, 0x07 for four. The arrow is E2 86 92: 0xE2 & 0x0F = 2, then (2 << 6) |
            // 0x06 = 0x86, then (0x86 << 6) | 0x12 = 0x2192.
            zeichen = b & (0x7Fu >> laenge);
            for (std::size_t j = 1; j < laenge && gut; ++j) {
                const auto f = static_cast<unsigned char>(utf8[i + j]);
                gut = (f & 0xC0) == 0x80;
                zeichen = (zeichen << 6) | (f & 0x3Fu);
            }
        }
        std::string_view stueck;
        if (!gut) {
            stueck = "?";
            // Only one byte is skipped, so a valid character right after a broken one survives: E2
            // 41 becomes "?A".
            laenge = 1;
        } else if (zeichen == '\r' || zeichen == '\n' || zeichen == '\t') {
            stueck = " ";
        } else if (zeichen == '"') {
            stueck = "'";
        } else if (zeichen < 0x20 || zeichen == 0x7F) {
            stueck = "";
        } else if (zeichen == 0x2192) {
            stueck = "->";
        } else if (zeichen > 0xFF) {
            stueck = "?";
        } else {
            stueck = utf8.substr(i, laenge);
        }
        i += laenge;
        // Pieces are added whole or not at all, so neither a character nor "->" is split. The text
        // ends at the first piece that does not fit, even if a shorter one follows.
        if (aus.size() + stueck.size() > max) break;
        aus += stueck;
    }
    // Trimming comes after the cut, so a blank left at the cut goes too and the result may be
    // shorter than `max`. Text of blanks alone becomes empty.
    const std::size_t a = aus.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    // The tail goes first, which keeps the position `a` valid for the next line.
    aus.erase(aus.find_last_not_of(' ') + 1);
    aus.erase(0, a);
    // Must follow the trimming to catch a bracket behind blanks: "  [Spiel]" becomes "(Spiel]".
    if (aus.front() == '[') aus.front() = '(';
    return aus;
}

namespace {

// Gives the name without outer blanks, or the fallback word with the index, such as "Gruppe 3", if
// the entry is blank or does not exist.
std::string Name(const Liste<std::string>& namen, int i, const char* sonst) {
    std::string n = namen.gueltig(i) ? namen(i) : std::string();
    const std::size_t a = n.find_first_not_of(' ');
    if (a == std::string::npos) return std::string(sonst) + " " + std::to_string(i);
    n.erase(n.find_last_not_of(' ') + 1);
    return n.substr(a);
}

std::string Wechsel(int alt, int neu) {
    return std::to_string(alt) + " -> " + std::to_string(neu);
}

// The parameters of a kind, with the word the parameters dialog gives them.
struct Kindvorgabe {
    Liste<int16_t> Spiel::*liste;
    const char* wort;
};
constexpr Kindvorgabe Kindvorgaben[] = {
    {&Spiel::Anfangsbesitz, "Anfangsbesitz"}, {&Spiel::Preis, "Kaufpreis"},
    {&Spiel::Steuersatz, "Steuer"},           {&Spiel::Kauflimit, "Maximalbesitz"},
    {&Spiel::Produktionssatz, "Produktion"},  {&Spiel::Bedarfssatz, "Bedarf"},
    {&Spiel::Endpreis, "Endpreis"},           {&Spiel::Landverbrauch, "Landverbrauch"},
};

// The latest year of groups 1 ... G that holds a purchase; 0: none.
int16_t LetztesKaufjahr(const Spiel& s) {
    // Searches from the last year down, so the first non-zero cell decides. The loops are held to
    // both the game's counts and the table's bounds, since the two may differ.
    const Tabelle3& t = s.Erwerb;
    for (int y = std::min<int>(s.AnzJahre, t.yOben()); y >= 1; --y)
        for (int g = 1; g <= std::min<int>(s.AnzGruppen, t.gOben()); ++g)
            for (int k = 1; k <= std::min<int>(s.AnzArten, t.kOben()); ++k)
                if (t(g, k, y) != 0) return static_cast<int16_t>(y);
    return 0;
}

} // namespace

Aenderungsbefund AenderungBeschreiben(const Spiel& v, const Spiel& n) {
    Aenderungsbefund b;
    auto zahl = [&](const char* wort, int alt, int neu) {
        if (alt != neu) b.sonst.push_back(std::string(wort) + " " + Wechsel(alt, neu));
    };
    zahl("Gruppen", v.AnzGruppen, n.AnzGruppen);
    zahl("Besitzarten", v.AnzArten, n.AnzArten);
    zahl("Spieljahre", v.AnzJahre, n.AnzJahre);
    // Only groups, kinds and years present in both games are compared in detail. Anything added or
    // removed shows up through the three counts above alone.
    const int G = std::min(v.AnzGruppen, n.AnzGruppen), K = std::min(v.AnzArten, n.AnzArten),
              J = std::min(v.AnzJahre, n.AnzJahre);

    // Lists that stay as they were (a purchase) cost one comparison each.
    for (int g = 1; g <= G && v.Gruppenname != n.Gruppenname; ++g)
        if (Name(v.Gruppenname, g, "Gruppe") != Name(n.Gruppenname, g, "Gruppe"))
            b.sonst.push_back(Name(v.Gruppenname, g, "Gruppe") + " -> " +
                              Name(n.Gruppenname, g, "Gruppe"));
    for (int k = 1; k <= K && v.Besitzname != n.Besitzname; ++k)
        if (Name(v.Besitzname, k, "Art") != Name(n.Besitzname, k, "Art"))
            b.sonst.push_back(Name(v.Besitzname, k, "Art") + " -> " + Name(n.Besitzname, k, "Art"));
    for (int g = 1; g <= G && v.Startkapital != n.Startkapital; ++g)
        if (v.Startkapital.gueltig(g) && n.Startkapital.gueltig(g))
            zahl(("Anfangskapital " + Name(n.Gruppenname, g, "Gruppe")).c_str(), v.Startkapital(g),
                 n.Startkapital(g));
    for (const Kindvorgabe& e : Kindvorgaben) {
        const Liste<int16_t>&lv = v.*e.liste, &ln = n.*e.liste;
        // An unchanged list is skipped before any label text is built.
        if (lv == ln) continue;
        for (int k = 1; k <= K; ++k)
            if (lv.gueltig(k) && ln.gueltig(k))
                zahl((std::string(e.wort) + " " + Name(n.Besitzname, k, "Art")).c_str(), lv(k),
                     ln(k));
    }
    zahl("Lagerkapazität", v.Lagerkapazitaet, n.Lagerkapazitaet);
    // Compared as yes or no, so a change from one non-zero value to another is not reported.
    if ((v.SchuldenErlaubt != 0) != (n.SchuldenErlaubt != 0))
        b.sonst.push_back(n.SchuldenErlaubt ? "Schulden zugelassen" : "Schulden nicht zugelassen");
    if (v.Bemerkung != n.Bemerkung) b.sonst.push_back("Bemerkung geändert");

    // The purchases: cell by cell, a row at a time while rows are equal.
    const Tabelle3 &ev = v.Erwerb, &en = n.Erwerb;
    bool eineStelle = true;
    // Years are bounded by both tables as well, because the row comparison below reads both rows
    // up to yOben.
    const int gOben = std::min({G, ev.gOben(), en.gOben()}),
              kOben = std::min({K, ev.kOben(), en.kOben()}),
              yOben = std::min({J, ev.yOben(), en.yOben()});
    for (int g = 1; g <= gOben; ++g)
        for (int k = 1; k <= kOben; ++k) {
            const auto zv = ev.zeile(g, k), zn = en.zeile(g, k);
            // Starts at index 1, leaving year 0 out, and ends with yOben even if one row is
            // longer.
            if (std::equal(zv.begin() + 1, zv.begin() + yOben + 1, zn.begin() + 1)) continue;
            for (int y = 1; y <= yOben; ++y) {
                const auto i = static_cast<std::size_t>(y);
                const int d = zn[i] - zv[i];
                if (d == 0) continue;
                b.kaeufe.push_back(std::to_string(d > 0 ? d : -d) + " " +
                                   Name(n.Besitzname, k, "Art") +
                                   (d > 0 ? " gekauft" : " zurückgegeben"));
                // The first purchase sets group and year, later ones only confirm or break them.
                // Two kinds bought by group 1 in year 3 keep 1 and 3; a further purchase by group
                // 2 clears both at the end.
                if (b.kaeufe.size() == 1) {
                    b.gruppe = static_cast<int16_t>(g);
                    b.jahr = static_cast<int16_t>(y);
                } else if (b.gruppe != g || b.jahr != y) {
                    eineStelle = false;
                }
            }
        }
    // A step of other changes besides concerns the whole game.
    if (!eineStelle || !b.sonst.empty()) b.gruppe = b.jahr = 0;
    // Taken from the game before the step, so the new purchase does not count itself. If that
    // game's latest purchases lie in year 5, a purchase in year 3 makes korrektur() true and one
    // in year 5 does not. A cleared year 0 never counts as a correction.
    if (!b.kaeufe.empty()) b.letztesKaufjahr = LetztesKaufjahr(v);
    return b;
}

std::string Eintragstext(const std::string& schritt, const Aenderungsbefund& b) {
    // A new game or a change of many values names the first few.
    constexpr std::size_t Hoechstens = 6;
    // Other changes come before purchases, so the limit cuts purchases first.
    std::vector<std::string> teile = b.sonst;
    teile.insert(teile.end(), b.kaeufe.begin(), b.kaeufe.end());
    std::string text;
    for (std::size_t i = 0; i < teile.size() && i < Hoechstens; ++i)
        text += (i ? ", " : "") + teile[i];
    // Eight parts give the first six followed by " und 2 weitere".
    if (teile.size() > Hoechstens)
        text += " und " + std::to_string(teile.size() - Hoechstens) + " weitere";
    if (b.sonst.empty() && !b.kaeufe.empty()) return text;
    // The note and the debts option say all in the step's name.
    const bool nurSchalter =
        b.sonst.size() == 1 && b.kaeufe.empty() &&
        (b.sonst[0] == "Bemerkung geändert" || b.sonst[0].rfind("Schulden ", 0) == 0);
    // nurSchalter compares with the exact wording AenderungBeschreiben writes, so rewording the
    // remark or debts message there must be matched here. A step with no recorded change also ends
    // up as its bare name.
    if (text.empty() || nurSchalter) return schritt;
    return schritt + ": " + text;
}

} // namespace varlo
