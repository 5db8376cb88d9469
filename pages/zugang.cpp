/*
 * Makes, stores, reads and compares the access codes that stand in the pages' paths. Fetching
 * tries the stored file first and makes a whole new set when that file can't be read, isn't the
 * user's alone or fails the parser. Writer and parser share one format: a code per line, the
 * groups' first, the tournament's last. A failed write only fills `fehler`; the codes are returned
 * all the same, but the next fetch won't find them in the file.
 */
#include "zugang.h"

#include "os/datei.h"
#include "os/system.h"

#include <cstdlib>
#include <cstring>

namespace varlo::seiten {

namespace {

constexpr std::size_t Codelaenge = 22; // 16 bytes in base64url without padding
constexpr char Zeichen[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

bool Wohlgeformt(std::string_view c) {
    if (c.size() != Codelaenge) return false;
    // strchr also finds the terminating zero of `Zeichen`, so a zero byte is refused separately.
    for (char z : c)
        if (!std::strchr(Zeichen, z) || z == '\0') return false;
    return true;
}

bool Schreiben(const std::string& pfad, const std::string& text, std::string& fehler) {
    // The user's alone; a link at `pfad` is replaced itself, never the file
    // it names.
    os::Ersetzung e;
    e.eigene = true;
    e.rechte = os::Rechte::Privat;
    e.hoechstens = 4095;
    const bool ok = !os::Ersetzen(pfad, text, e);
    if (!ok) fehler = "Die Zugangscodes können nicht gespeichert werden: " + pfad;
    return ok;
}

std::optional<Zugangscodes> Lesen(const std::string& pfad) {
    // Only a small regular file of this user that nobody else may read.
    if (!os::NurFuerBenutzer(pfad)) return std::nullopt;
    std::string text;
    if (os::Lesen(pfad, text, 4095, true)) return std::nullopt;
    return ZugangscodesLesen(text);
}

} // namespace

std::string NeuerCode() {
    unsigned char b[16];
    if (!os::ZufallsBytes(b, sizeof b)) std::abort(); // no random source: no code may be guessable
    std::string c;
    unsigned bits = 0, anzahl = 0;
    for (unsigned char x : b) {
        // Used bits aren't cleared: they run off the top, and the mask with 63 hides them. Three
        // bytes give four characters.
        bits = (bits << 8) | x;
        anzahl += 8;
        while (anzahl >= 6) {
            anzahl -= 6;
            c += Zeichen[(bits >> anzahl) & 63];
        }
    }
    // 128 bits fill 21 characters with 126; the last 2 are shifted up by 4 for the 22nd, which is
    // thus A, Q, g or w.
    if (anzahl > 0) c += Zeichen[(bits << (6 - anzahl)) & 63];
    return c;
}

bool CodeGleich(std::string_view a, std::string_view b) {
    // The length of a code is no secret; its characters are.
    if (a.size() != b.size()) return false;
    // No early exit, so the time taken doesn't tell where the first difference lies; volatile
    // keeps the compiler from adding one.
    volatile unsigned char unterschied = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        unterschied = static_cast<unsigned char>(unterschied | (a[i] ^ b[i]));
    return unterschied == 0;
}

Zugangscodes NeueZugangscodes() {
    Zugangscodes z;
    for (std::string& c : z.gruppe)
        c = NeuerCode();
    z.turnier = NeuerCode();
    return z;
}

std::string ZugangscodesText(const Zugangscodes& codes) {
    std::string t;
    for (const std::string& c : codes.gruppe)
        t += c + "\n";
    if (!codes.turnier.empty()) t += codes.turnier + "\n";
    return t;
}

std::optional<Zugangscodes> ZugangscodesLesen(std::string_view text) {
    Zugangscodes z;
    std::size_t i = 0;
    std::vector<std::string*> codes;
    for (std::string& c : z.gruppe)
        codes.push_back(&c);
    codes.push_back(&z.turnier);
    for (std::string* c : codes) {
        if (c == &z.turnier && i == text.size()) break; // an older file
        const std::size_t ende = text.find('\n', i);
        if (ende == std::string_view::npos) return std::nullopt;
        // A CR before the line feed would stay in the line, making it 23 characters and the file
        // refused.
        const std::string_view zeile = text.substr(i, ende - i);
        if (!Wohlgeformt(zeile)) return std::nullopt;
        *c = std::string(zeile);
        i = ende + 1;
    }
    if (i != text.size()) return std::nullopt;
    // With equal codes one path would stand for two pages, so a single pair refuses the whole
    // file.
    for (std::size_t a = 0; a < codes.size(); ++a)
        for (std::size_t b = a + 1; b < codes.size(); ++b)
            if (!codes[a]->empty() && *codes[a] == *codes[b]) return std::nullopt;
    return z;
}

Zugangscodes ZugangscodesHolen(const std::string& pfad, std::string& fehler) {
    if (auto z = Lesen(pfad)) {
        // The groups' codes stay as they are; only the tournament's is added.
        if (z->turnier.empty()) {
            z->turnier = NeuerCode();
            Schreiben(pfad, ZugangscodesText(*z), fehler);
        }
        return *z;
    }
    return ZugangscodesErneuern(pfad, fehler);
}

Zugangscodes ZugangscodesErneuern(const std::string& pfad, std::string& fehler) {
    Zugangscodes z = NeueZugangscodes();
    Schreiben(pfad, ZugangscodesText(z), fehler);
    return z;
}

} // namespace varlo::seiten

namespace varlo::seiten {

std::vector<std::string> Netzadressen() {
    return os::Netzadressen();
}

} // namespace varlo::seiten
