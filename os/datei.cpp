/*
 * Holds the error category and the naming of temporary files. TempdateiVorsilbe and Zufall6 supply
 * the two parts of a name and Tempname recognises the result, so length and alphabet must stay in
 * step among them.
 */
#include "datei.h"
#include "intern.h"

#include <cstdint>
#include <cstdio>
#include <random>

namespace varlo::os {

namespace {

class Kategorie_ : public std::error_category {
  public:
    const char* name() const noexcept override { return "varlo-os"; }
    std::string message(int c) const override {
        switch (static_cast<Fehler>(c)) {
        case Fehler::ZuGross:
            return "zu groß";
        case Fehler::KeineDatei:
            return "keine Datei";
        case Fehler::OrdnerGeschuetzt:
            return "Ordner schreibgeschützt";
        }
        return "?";
    }
};

} // namespace

// Error codes compare their category by address, so there must be just this one object.
const std::error_category& Kategorie() {
    static const Kategorie_ k;
    return k;
}

std::error_code FehlerCode(Fehler f) {
    return {static_cast<int>(f), Kategorie()};
}

// The same name gives the same 12 characters, so a later save finds the leftovers of an earlier
// one.
std::string TempdateiVorsilbe(std::string_view name) {
    // ".vl", 8 hex digits of a hash of the name, ".".
    std::uint32_t h = 2166136261u;
    for (const char c : name) {
        // Without the cast, bytes above 127 would hash differently where char is signed.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, ".vl%08x.", static_cast<unsigned>(h));
    return puffer;
}

// The length is compared first, so both substr calls stay within the entry.
bool Tempname(std::string_view eintrag, std::string_view vorsilbe) {
    if (eintrag.size() != vorsilbe.size() + 6 || eintrag.substr(0, vorsilbe.size()) != vorsilbe)
        return false;
    for (const char c : eintrag.substr(vorsilbe.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// Names can repeat; the caller must handle one that exists.
std::string Zufall6() {
    static constexpr char Zeichen[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Saves run on more than one thread (the recovery file has its own).
    thread_local std::mt19937 zufall{std::random_device{}()};
    std::string s(6, 'a');
    // The - 1 leaves out the terminating NUL: indices run from 0 to 61.
    for (char& c : s)
        c = Zeichen[zufall() % (sizeof Zeichen - 1)];
    return s;
}

} // namespace varlo::os
