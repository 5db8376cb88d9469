// How a fuzz input of the help lookup is cut: help index, 0xFF, index list,
// 0xFF, help text. Missing parts are empty; the text may hold 0xFF itself.
#pragma once

#include <string_view>

namespace varlo::fuzz {

struct HilfeEingabe {
    std::string_view index;
    std::string_view liste;
    std::string_view text;
};

inline HilfeEingabe HilfeEingabeZerlegen(std::string_view bytes) {
    HilfeEingabe e;
    std::string_view* teile[] = {&e.index, &e.liste};
    for (std::string_view* teil : teile) {
        const std::size_t trenner = bytes.find('\xFF');
        *teil = bytes.substr(0, trenner);
        bytes = trenner == std::string_view::npos ? std::string_view{} : bytes.substr(trenner + 1);
    }
    e.text = bytes;
    return e;
}

} // namespace varlo::fuzz
