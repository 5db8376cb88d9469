/*
 * Encodes a text with libqrencode and copies the dark bit of each module, so that the library's
 * own result can be freed before returning.
 */
#include "qrcode.h"

#include <qrencode.h>

namespace varlo::seiten {

std::optional<QrCode> QrCodeMachen(const std::string& text) {
    // Version 0 lets the library choose the smallest symbol that fits.
    QRcode* q = QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M);
    if (!q) return std::nullopt;
    QrCode c;
    c.breite = q->width;
    const auto n = static_cast<std::size_t>(q->width) * static_cast<std::size_t>(q->width);
    c.dunkel.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        c.dunkel[i] = (q->data[i] & 1) != 0; // bit 0: dark module
    QRcode_free(q);
    return c;
}

} // namespace varlo::seiten
