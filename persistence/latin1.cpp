/*
 * Converts text between Latin-1 and UTF-8. Towards UTF-8 the output is sized first, then filled
 * through a pointer; the way back decodes one sequence at a time and steps over the bytes it
 * consumed.
 */
#include "latin1.h"

namespace varlo {

std::string Latin1NachUtf8(std::string_view latin1) {
    // Exactly sized: every byte from 0x80 on takes two.
    std::size_t hoch = 0;
    for (const char c : latin1)
        hoch += static_cast<unsigned char>(c) >> 7;
    if (hoch == 0) return std::string(latin1);
    // The count and the loop must split at the same 0x80, since z writes without a bounds check.
    // 0xE4 becomes 0xC3 0xA4.
    std::string aus(latin1.size() + hoch, '\0');
    char* z = aus.data();
    for (const char c : latin1) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            *z++ = c;
        } else {
            *z++ = static_cast<char>(0xC0 | (b >> 6));
            *z++ = static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return aus;
}

std::string Utf8NachLatin1(std::string_view utf8) {
    std::string aus;
    aus.reserve(utf8.size());
    const std::size_t n = utf8.size();
    for (std::size_t i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            aus.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        // Length of the sequence and its first bits; malformed bytes count one each.
        int laenge = b >= 0xF0 && b < 0xF8 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
        // The 0xE0 test above also catches 0xF8 to 0xFF, which start no sequence.
        if (b >= 0xF8) laenge = 0;
        if (laenge == 0 || i + static_cast<std::size_t>(laenge) > n) {
            aus.push_back('?');
            ++i;
            continue;
        }
        // Drops the length bits: 0xC3 with length 2 leaves 3, and a following 0xA4 makes it 0xE4.
        unsigned long zeichen = b & (0x7F >> laenge);
        bool gut = true;
        for (int j = 1; j < laenge; ++j) {
            const auto f = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(j)]);
            if ((f & 0xC0) != 0x80) {
                gut = false;
                break;
            }
            zeichen = (zeichen << 6) | (f & 0x3F);
        }
        if (!gut) {
            aus.push_back('?');
            ++i;
            continue;
        }
        // A well-formed character above 0xFF gives one '?', however many bytes it took.
        aus.push_back(zeichen <= 0xFF ? static_cast<char>(zeichen) : '?');
        i += static_cast<std::size_t>(laenge);
    }
    return aus;
}

} // namespace varlo
