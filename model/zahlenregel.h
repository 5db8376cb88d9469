// How the parameter fields read a number: the number at the start of the text,
// leading blanks skipped, a period as the decimal point, rounded.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace varlo {

// The number at the start of the text: blanks and tabs skipped, an optional
// sign, digits with a period as the decimal point; the first other character
// ends it ("12,5" is 12), no digits is 0. Rounded half away from zero.
double ZahlAmAnfang(std::string_view text);

// The same number as a 16-bit game value; no value when it lies outside
// -32768 ... 32767 and so cannot be stored.
std::optional<int16_t> Zahl16(std::string_view text);

} // namespace varlo
