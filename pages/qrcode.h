// A page's address as a QR code, for the access cards and the leader's window.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace varlo::seiten {

struct QrCode {
    int breite = 0;           // modules per side, without the quiet zone
    std::vector<bool> dunkel; // row by row
    bool punkt(int x, int y) const {
        return dunkel[static_cast<std::size_t>(y) * static_cast<std::size_t>(breite) +
                      static_cast<std::size_t>(x)];
    }
};

// Error correction M; nothing when the text does not fit a QR code.
std::optional<QrCode> QrCodeMachen(const std::string& text);

} // namespace varlo::seiten
