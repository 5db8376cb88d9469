// Help lookup: an index list maps a help index to a position in the help
// text file, where the entry's text runs up to a line holding only "$".
#pragma once

#include "anzeige.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varlo {

struct HilfeErgebnis {
    std::optional<std::string> text; // the text lines, each ending in CR LF (UTF-8)
    int32_t position = 0;            // Hilfeposition: 1 = first byte; 0 = not found
    std::optional<Meldung> meldung;  // "Ich kann die Hilfe nicht finden !" and the like
};

// Looks up `hilfeindex` (decimal digits) in `indexliste` and reads its text
// from `hilfedatei`. Both files are Latin-1.
HilfeErgebnis HilfeSuchen(std::string_view hilfeindex, const std::string& indexliste,
                          const std::string& hilfedatei);

// The same lookup over the two files' contents, already in memory.
HilfeErgebnis HilfeSuchenText(std::string_view hilfeindex, std::string_view liste,
                              std::string_view hilfetext);

// One entry of an index list: its help index and the line after it, which
// the lookup skips and the program's own lists use as the entry's title.
struct Hilfeeintrag {
    int32_t index = 0;
    std::string titel; // UTF-8
    bool operator==(const Hilfeeintrag&) const = default;
};

// The entries of an index list's contents (Latin-1), in their order; reading
// stops at the first group of three lines that is no entry.
std::vector<Hilfeeintrag> HilfeEintraege(std::string_view liste);

// The text HilfeSuchenText finds for each entry's index, in the entries'
// order (none where it finds none), all in one walk over the two contents:
// for a search over every entry's text.
std::vector<std::optional<std::string>> HilfetexteLesen(std::string_view liste,
                                                        std::string_view hilfetext,
                                                        const std::vector<Hilfeeintrag>& eintraege);

// The two help files of the program: the index list and the help text file.
struct Hilfedateien {
    std::string indexliste, hilfetext;
};
inline constexpr const char* HilfeindexName = "hilfeindex.txt";
inline constexpr const char* HilfetextName = "hilfetext.txt";

// Where the program finds its help files when no setting names them: in the
// program's own folder (the portable Windows folder), in share/varlo beside
// it, installed (bin/../share/varlo) or in the build tree
// (ui/main/../../share/varlo). The first folder that holds
// the index list wins; none when no folder does.
std::optional<Hilfedateien> HilfedateienFinden(const std::string& programmordner);

// The numeric value of a line: leading blanks skipped, optional sign, digits,
// optional decimal point and digits; 0 when the line starts with no number.
double Zeilenwert(std::string_view zeile);

} // namespace varlo
