// The check of a game against its record: the record's starting point with
// every entry applied in order and recomputed by the program's own rules,
// compared with every table and list a game file holds.
#pragma once

#include "spiel.h"
#include "spielprotokoll.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varlo {

// A place of the game: a cell of a table (g, k, y; a group x year table g, y
// with k 0), an entry of a list (its index in g) or a single value.
struct Spielort {
    std::string_view feld; // as the list of tables names it, or "AnzJahre", "Bemerkung", ...
    int g = 0, k = 0, y = 0;
    bool operator==(const Spielort&) const = default;
};
// "Besitz (Gruppe 2, Art 5, 1503)", "Preis (Art 3)", "AnzJahre".
std::string OrtText(const Spielort& o);

struct Zellabweichung {
    Spielort ort;
    std::string datei, protokoll; // the values, as text
};

struct Protokollpruefung {
    enum class Ausgang { Stimmt, Abweichung, NichtPruefbar };
    Ausgang ausgang = Ausgang::Stimmt;
    // NichtPruefbar: why, German.
    std::string grund;
    // Abweichung: the entry (its index in the record) after which the game
    // and the record differ for good; none: they differ from the starting
    // point on.
    std::optional<std::size_t> eintrag;
    // Abweichung: the places that differ, in the order of the list of tables
    // (at most MaxZellen), and how many there are in all.
    std::vector<Zellabweichung> zellen;
    std::size_t anzahlZellen = 0;
    static constexpr std::size_t MaxZellen = 50;

    bool stimmt() const { return ausgang == Ausgang::Stimmt; }
};

// Replays `p` from its starting point and compares the outcome with `datei`,
// the game as a file gave it (its values as read, not recomputed).
Protokollpruefung ProtokollPruefen(const Spielprotokoll& p, const Spiel& datei);

// The check's answer in German, a few lines: "stimmt", or the entry
// (number, time, text) and the places that differ.
std::string PruefungText(const Protokollpruefung& r, const Spielprotokoll& p);

} // namespace varlo
