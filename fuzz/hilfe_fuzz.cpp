// Fuzz target of the help lookup: help index, index list and help text from
// one input; each part lies in a buffer of its own size so that a read past
// its end is caught.
#include "hilfe_eingabe.h"
#include "persistence/hilfe.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Pruefen(bool bedingung) {
    if (!bedingung) std::abort();
}

struct Puffer {
    std::unique_ptr<char[]> bytes;
    std::string_view sicht;
    explicit Puffer(std::string_view teil) : bytes(new char[teil.size()]) {
        if (!teil.empty()) std::memcpy(bytes.get(), teil.data(), teil.size());
        sicht = {bytes.get(), teil.size()};
    }
};

// Lines of two-byte UTF-8 or ASCII, each ended by CR LF, none of them "$".
void HilfetextPruefen(std::string_view t) {
    Pruefen(t.empty() || t.ends_with("\r\n"));
    std::size_t zeilenanfang = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (c == '\r') {
            Pruefen(i + 1 < t.size() && t[i + 1] == '\n');
            Pruefen(t.substr(zeilenanfang, i - zeilenanfang) != "$");
            zeilenanfang = i + 2;
            ++i;
        } else if (c == '\n') {
            Pruefen(false);
        } else if (c >= 0x80) {
            Pruefen((c == 0xC2 || c == 0xC3) && i + 1 < t.size() &&
                    (static_cast<unsigned char>(t[i + 1]) & 0xC0) == 0x80);
            ++i;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    const auto e =
        varlo::fuzz::HilfeEingabeZerlegen({reinterpret_cast<const char*>(daten), groesse});
    const Puffer index(e.index), liste(e.liste), text(e.text);

    const varlo::HilfeErgebnis r = varlo::HilfeSuchenText(index.sicht, liste.sicht, text.sicht);
    Pruefen(r.position >= 0);
    if (r.text) {
        Pruefen(!r.meldung && r.position >= 1 &&
                static_cast<std::size_t>(r.position) <= e.text.size());
        HilfetextPruefen(*r.text);
    }
    // In memory nothing can be missing: the only message is the unknown index.
    if (r.meldung)
        Pruefen(r.position == 0 && !r.text &&
                r.meldung->text == "Ich kann die Hilfe nicht finden !");

    // Nothing but the input counts: the same parts elsewhere give the same result.
    const Puffer index2(e.index), liste2(e.liste), text2(e.text);
    const varlo::HilfeErgebnis wieder =
        varlo::HilfeSuchenText(index2.sicht, liste2.sicht, text2.sicht);
    Pruefen(wieder.text == r.text && wieder.position == r.position && wieder.meldung == r.meldung);

    // The help window's list of the same index list: whole positive indexes,
    // one-line titles, never more entries than groups of three lines.
    const std::vector<varlo::Hilfeeintrag> eintraege = varlo::HilfeEintraege(liste.sicht);
    Pruefen(eintraege.size() <= e.liste.size() / 3 + 1);
    for (const varlo::Hilfeeintrag& eintrag : eintraege) {
        Pruefen(eintrag.index >= 1);
        Pruefen(eintrag.titel.find_first_of("\r\n") == std::string::npos);
    }
    // The window's search reads every entry's text in one walk: the same
    // texts as one lookup per entry.
    const std::vector<std::optional<std::string>> texte =
        varlo::HilfetexteLesen(liste.sicht, text.sicht, eintraege);
    Pruefen(texte.size() == eintraege.size());
    for (std::size_t i = 0; i < eintraege.size(); ++i)
        Pruefen(texte[i] ==
                varlo::HilfeSuchenText(std::to_string(eintraege[i].index), liste.sicht, text.sicht)
                    .text);
    return 0;
}
