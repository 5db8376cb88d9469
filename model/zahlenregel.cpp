// Number rule of the parameter fields.
#include "zahlenregel.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace varlo {

double ZahlAmAnfang(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negativ = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negativ = text[i++] == '-';

    // Only digits and one period belong to the number; from_chars then reads
    // exactly that part (a run of hundreds of digits becomes a huge value or
    // infinity, which Zahl16 refuses like any other large number).
    const std::size_t anfang = i;
    bool punkt = false, ziffern = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            ziffern = true;
        else if (c == '.' && !punkt)
            punkt = true;
        else
            break;
    }
    if (!ziffern) return 0;
    double wert = 0;
    const auto ergebnis =
        std::from_chars(text.data() + anfang, text.data() + i, wert, std::chars_format::fixed);
    if (ergebnis.ec == std::errc::result_out_of_range) {
        // Too large, or so small that it is 0: a non-zero digit before the
        // period tells which.
        const auto ganz = text.substr(anfang, static_cast<std::size_t>(i - anfang));
        const auto bisPunkt = ganz.substr(0, ganz.find('.'));
        wert = bisPunkt.find_first_not_of('0') == std::string_view::npos
                   ? 0
                   : std::numeric_limits<double>::infinity();
    }
    const double gerundet = std::round(wert);
    return negativ ? -gerundet : gerundet;
}

std::optional<int16_t> Zahl16(std::string_view text) {
    const double z = ZahlAmAnfang(text);
    if (!(z >= std::numeric_limits<int16_t>::min() && z <= std::numeric_limits<int16_t>::max()))
        return std::nullopt;
    return static_cast<int16_t>(z);
}

} // namespace varlo
