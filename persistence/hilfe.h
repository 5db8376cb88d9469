// Help lookup: an index list maps a help index to a position in the help
// text file, where the entry's text runs up to a line holding only "$".
#pragma once

#include "anzeige.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// The numeric value of a line: leading blanks skipped, optional sign, digits,
// optional decimal point and digits; 0 when the line starts with no number.
double Zeilenwert(std::string_view zeile);

} // namespace varlo
