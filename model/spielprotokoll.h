// The game's own record: every step that changed the game, with the clock
// time, the game clock, the group and year it concerns, what changed and,
// for a correction, the leader's reason. Append-only: an undone step is
// recorded as one more entry, never erased. Kept in the game file.
#pragma once

#include "spiel.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace varlo {

struct Protokolleintrag {
    std::string Zeit;     // clock time, "25.12.2026 13:12:43"
    std::string Spieluhr; // game clock "hh:mm:ss"; empty while it has not started
    int16_t Gruppe = 0;   // 0: the whole game
    int16_t Jahr = 0;     // game year (1: 1501); 0: none
    std::string Text;     // what changed, German
    std::string Begruendung;
    bool operator==(const Protokolleintrag&) const = default;
};

class Spielprotokoll {
  public:
    // Entries kept; older ones are dropped and only counted, so that the game
    // file stays within the reader's size limit whatever the game's length.
    static constexpr std::size_t Grenze = 20000;
    // Longest text and reason (bytes of UTF-8) an entry keeps.
    static constexpr std::size_t MaxText = 400, MaxBegruendung = 200;

    // Appends `e` with its texts made into single lines (see Zeilentext);
    // beyond Grenze the oldest entry goes.
    void Anfuegen(Protokolleintrag e);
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

    bool operator==(const Spielprotokoll&) const = default;

  private:
    std::deque<Protokolleintrag> eintraege_;
    std::uint64_t weggelassen_ = 0;
};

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
