// The game's own record: every step that changed the game, with the clock
// time, the game clock, the group and year it concerns, what changed and,
// for a correction, the leader's reason. Append-only: an undone step is
// recorded as one more entry, never erased. Kept in the game file.
#pragma once

#include "spiel.h"
#include "spieltabellen.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varlo {

// One value a step changed, as data: a cell of a table, an entry of a list,
// one of the game's single values, or the size of a table. `feld` names the
// member as the list of tables (spieltabellen.h) does, or one of the single
// values ("AnzGruppen", "AnzArten", "AnzJahre", "Lagerkapazitaet", "AktJahr",
// "SchuldenErlaubt", "Bemerkung"); it always points to the program's own
// text (FeldSuchen), never to a file's.
struct Wertwechsel {
    enum class Art : uint8_t {
        Wert,    // a number: table cell (i, j, l = g, k, y or g, y), list entry (i) or single value
        Text,    // a name (i) or the remark
        Groesse, // a table's or list's upper bounds (i, j, l) became these
    };
    Art art = Art::Wert;
    std::string_view feld;
    int16_t i = 0, j = 0, l = 0;
    int16_t alt = 0, neu = 0;
    std::string altText{}, neuText{};
    bool operator==(const Wertwechsel&) const = default;
};

// The member `name` names (a table, a list or a single value), as the
// program's own text; empty for a name the game has no member of.
std::string_view FeldSuchen(std::string_view name);

// What changed from `vorher` to `nachher`: the sizes of every table and list,
// the single values, every input list and name, the purchases (Erwerb), the
// cost record (Kosten) and the start money (Vermoegen of year 0). `voll`:
// also every cell of the computed tables, for a game put in place as a
// whole (or dimensioned anew), whose tables may hold what no recompute writes. Sizes come first, so
// that WerteAnwenden finds room for the cells.
std::vector<Wertwechsel> WerteVergleichen(const Spiel& vorher, const Spiel& nachher, bool voll);
// Puts the new values of `werte` into `s`, in order. False (and `s` partly
// changed) when one of them names no member or a place outside it.
bool WerteAnwenden(Spiel& s, std::span<const Wertwechsel> werte);

// Whether a record's starting point keeps a table's values (else only its
// size): every table but the chart's, since a recompute leaves some cells
// of its tables as they were.
template <class T> constexpr bool ImAnfang(const Spieltabelle<T>&) {
    return !std::is_same_v<T, Liste<float>>;
}
// The game as a starting point keeps it: every other table 0 (its size
// kept), no group chosen, no chart.
void AnfangBereinigen(Spiel& s);

// What an entry of the record stands for.
enum class Eintragsart : uint8_t {
    Text,              // an entry of an older file: words only, no values
    Kauf,              // purchases of one group, kind and year
    Rueckgabe,         // returns of one group, kind and year
    Aenderung,         // parameters, names, debts, the remark, several purchases
    NeuesSpiel,        // a new game: its groups, kinds and years and every value
    Rueckgaengig,      // undo, with the values it put back
    Wiederholen,       // redo, with the values it put back
    Ersetzt,           // a game put in place as a whole otherwise
    Begruendung,       // a reason written for an entry; no game change
    Geoeffnet,         // read from a file (with what the reading changed against the record)
    Gespeichert,       // saved; no game change
    Wiederhergestellt, // a recovered game
    UhrGestartet,      // the game clock started; no game change
    UhrGestoppt,       // the game clock stopped; no game change
    Jahr,              // another year shown, which changed the cost record or the tables
};
// The kind's name in the game file and the CSV ("Kauf", "Rueckgabe", ...).
std::string_view Artname(Eintragsart a);
std::optional<Eintragsart> ArtZuName(std::string_view name);

struct Protokolleintrag {
    std::string Zeit;     // clock time, "25.12.2026 13:12:43"
    std::string Spieluhr; // game clock "hh:mm:ss"; empty while it has not started
    int16_t Gruppe = 0;   // 0: the whole game
    int16_t Jahr = 0;     // game year (1: 1501); 0: none
    std::string Text;     // what changed, German
    std::string Begruendung;
    Eintragsart Art = Eintragsart::Text;
    // What the step changed, as data: applied to the game before the entry
    // (WerteAnwenden, then AllesBerechnen) it gives the game after it.
    std::vector<Wertwechsel> Werte{};
    // A purchase made a year before the latest year with purchases.
    bool Korrektur = false;
    bool operator==(const Protokolleintrag&) const = default;
};

class Spielprotokoll {
  public:
    // Entries kept; older ones are dropped and only counted, so that the game
    // file stays within the reader's size limit whatever the game's length.
    static constexpr std::size_t Grenze = 20000;
    // Longest text and reason (bytes of UTF-8) an entry keeps.
    static constexpr std::size_t MaxText = 400, MaxBegruendung = 200;
    // Values all kept entries carry together at most; beyond, the oldest
    // entries go as beyond Grenze (a game file stays some 20 MB at most).
    static constexpr std::size_t MaxWerte = 400000;

    // Appends `e` with its texts made into single lines (see Zeilentext);
    // beyond Grenze the oldest entry goes, and its values move the starting
    // point forward. `vorher`: the game before the entry, the record's
    // starting point when it has none yet.
    void Anfuegen(Protokolleintrag e, const Spiel* vorher = nullptr);
    // The reason of the entry numbered `nummer`; false when it is no longer
    // (or not yet) in the record.
    bool BegruendungSetzen(std::uint64_t nummer, std::string_view grund);

    std::size_t anzahl() const { return eintraege_.size(); }
    bool leer() const { return eintraege_.empty() && weggelassen_ == 0; }
    // Oldest first: eintrag(0) is the oldest entry kept.
    const Protokolleintrag& eintrag(std::size_t i) const { return eintraege_.at(i); }
    // Entries are numbered from the record's first, dropped ones included: a
    // number names the same entry while the record grows.
    std::uint64_t nummer(std::size_t i) const { return weggelassen_ + i; }
    // How many older entries were dropped.
    std::uint64_t weggelassen() const { return weggelassen_; }
    void setWeggelassen(std::uint64_t n) { weggelassen_ = n; }

    // The game as it was before the first entry kept that carries values
    // (older files' entries carry none); none before such an entry exists.
    // Its tables hold what the game file holds and the cost record; the
    // rest is recomputed on the way.
    const Spiel* anfang() const { return anfang_ ? &*anfang_ : nullptr; }
    void setAnfang(std::optional<Spiel> s) { anfang_ = std::move(s); }
    // The entry's texts and values as a reader gives them (no Zeilentext, no
    // starting point moved): for the game file's reader.
    void Einlesen(Protokolleintrag e);
    // The kind and values of entry i, as the reader found them.
    void WerteSetzen(std::size_t i, Eintragsart art, bool korrektur, std::vector<Wertwechsel> w);

    bool operator==(const Spielprotokoll&) const = default;

  private:
    std::deque<Protokolleintrag> eintraege_;
    std::uint64_t weggelassen_ = 0;
    std::size_t werte_ = 0; // values of the kept entries
    std::optional<Spiel> anfang_;
};

// The game at the record's end: the starting point with every entry's values
// applied in order, then recomputed (AllesBerechnen, with the record's last
// shown year). None without a starting point or when an entry's values do
// not fit the game.
std::optional<Spiel> Endstand(const Spielprotokoll& p);

// A text as the record keeps it: one line (line breaks and tabs become
// blanks), double quotes become single ones, blanks at both ends go, a
// leading "[" becomes "(" (no text may look like a section header of the
// game file), characters outside Latin-1 become "?" ("→" becomes "->"),
// and at most `max` bytes, cut at a character.
std::string Zeilentext(std::string_view utf8, std::size_t max);

// What a step changed, in a few German words each: the purchases and
// returns ("2 Haus gekauft", "1 Land zurückgegeben") and everything else
// ("Kaufpreis Land 30 -> 50", "Spieljahre 10 -> 12").
struct Aenderungsbefund {
    std::vector<std::string> kaeufe;
    std::vector<std::string> sonst;
    // The group and year of the purchases when they all lie in one; else 0.
    int16_t gruppe = 0, jahr = 0;
    // The latest year that held purchases before the step.
    int16_t letztesKaufjahr = 0;
    // The purchases changed a year before the latest year that held purchases.
    bool korrektur() const { return !kaeufe.empty() && jahr != 0 && jahr < letztesKaufjahr; }
};
Aenderungsbefund AenderungBeschreiben(const Spiel& vorher, const Spiel& nachher);

// The entry's text for a step named `schritt`: the purchases alone when
// that is all the step changed, else the step's name with what changed.
std::string Eintragstext(const std::string& schritt, const Aenderungsbefund& b);

} // namespace varlo
