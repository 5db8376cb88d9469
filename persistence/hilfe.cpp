#include "hilfe.h"

#include "dateifehler.h"
#include "dateisystem.h"
#include "latin1.h"

#include <cmath>
#include <filesystem>
#include <unordered_map>
#include <vector>

namespace varlo {

double Zeilenwert(std::string_view zeile) {
    std::size_t p = 0;
    const std::size_t n = zeile.size();
    while (p < n && zeile[p] == ' ')
        ++p;
    double vorzeichen = 1;
    if (p < n && (zeile[p] == '-' || zeile[p] == '+')) {
        vorzeichen = zeile[p] == '-' ? -1 : 1;
        ++p;
    }
    double wert = 0;
    for (; p < n && zeile[p] >= '0' && zeile[p] <= '9'; ++p)
        wert = wert * 10 + (zeile[p] - '0');
    if (p < n && zeile[p] == '.') {
        double stelle = 0.1;
        for (++p; p < n && zeile[p] >= '0' && zeile[p] <= '9'; ++p, stelle /= 10)
            wert += (zeile[p] - '0') * stelle;
    }
    return vorzeichen * wert;
}

namespace {

// Lines of a text from byte `ab` on; CR LF, LF and a lone CR end a line.
class Zeilen {
  public:
    Zeilen(std::string_view d, std::size_t ab) : d_(d), p_(ab) {}
    bool naechste(std::string_view& zeile) {
        if (p_ >= d_.size()) return false;
        const std::size_t anfang = p_;
        while (p_ < d_.size() && d_[p_] != '\r' && d_[p_] != '\n')
            ++p_;
        zeile = d_.substr(anfang, p_ - anfang);
        if (p_ < d_.size() && d_[p_] == '\r') ++p_;
        if (p_ < d_.size() && d_[p_] == '\n' && (p_ == anfang + zeile.size() || d_[p_ - 1] == '\r'))
            ++p_;
        return true;
    }

  private:
    std::string_view d_;
    std::size_t p_;
};

std::optional<Meldung> Lesefehler(int code) {
    if (code == Fehlercode::DateiFehlt)
        return Meldung{1, "Ich kann den Hilfetext nicht finden", 1, "Wird überprüft !"};
    return std::nullopt;
}

// A position read from a list line: none for one that names no place.
std::optional<int32_t> Position(std::string_view zeile) {
    const double p = std::round(Zeilenwert(zeile));
    if (p < 0 || p > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(p);
}

// The entry's text at `position` (1 = first byte) of the help text: three
// lines skipped, then the lines up to one holding only "$". None when the
// text ends first.
std::optional<std::string> TextAb(std::string_view text, int32_t position) {
    if (position < 1 || static_cast<std::size_t>(position) > text.size()) return std::nullopt;
    Zeilen h(text, static_cast<std::size_t>(position) - 1);
    std::string_view zeile;
    for (int i = 0; i < 3; ++i)
        if (!h.naechste(zeile)) return std::nullopt;
    std::string hilfe;
    for (;;) {
        if (!h.naechste(zeile)) return std::nullopt; // no "$" line before the end
        if (zeile == "$") break;
        hilfe += Latin1NachUtf8(zeile);
        hilfe += "\r\n";
    }
    return hilfe;
}

// The lookup over the list's contents; `textLesen(text)` supplies the help
// text only once an entry was found and returns 0 or a file error code.
template <class TextLesen>
HilfeErgebnis Suchen(std::string_view hilfeindex, std::string_view liste, TextLesen textLesen) {
    HilfeErgebnis r;
    // Every line is compared, also the skipped and the position lines of an entry.
    const double gesucht = Zeilenwert(hilfeindex);
    Zeilen z(liste, 0);
    std::string_view zeile;
    while (z.naechste(zeile)) {
        if (Zeilenwert(zeile) != gesucht) continue;
        std::string_view position;
        if (!z.naechste(zeile) || !z.naechste(position))
            return r; // the list ends inside the entry: a read failure, no message
        // A negative position names no place in the file: read failure, no message.
        const std::optional<int32_t> p = Position(position);
        if (!p) return r;
        r.position = *p;
        break;
    }
    if (r.position == 0) {
        r.meldung = Meldung{1, "Ich kann die Hilfe nicht finden !", 1, "Schade !"};
        return r;
    }
    std::string_view text;
    if (const int code = textLesen(text); code != 0) {
        r.meldung = Lesefehler(code);
        return r;
    }
    r.text = TextAb(text, r.position);
    return r;
}

} // namespace

HilfeErgebnis HilfeSuchen(std::string_view hilfeindex, const std::string& indexliste,
                          const std::string& hilfedatei) {
    std::string liste;
    if (const int code = DateiLesen(indexliste, liste); code != 0) {
        HilfeErgebnis r;
        r.meldung = Lesefehler(code);
        return r;
    }
    std::string text;
    return Suchen(hilfeindex, liste, [&](std::string_view& t) {
        const int code = DateiLesen(hilfedatei, text);
        t = text;
        return code;
    });
}

std::vector<Hilfeeintrag> HilfeEintraege(std::string_view liste) {
    std::vector<Hilfeeintrag> eintraege;
    Zeilen z(liste, 0);
    std::string_view index, titel, position;
    while (z.naechste(index) && z.naechste(titel) && z.naechste(position)) {
        const double i = Zeilenwert(index), p = Zeilenwert(position);
        if (i < 1 || i > INT32_MAX || i != std::floor(i) || p < 1) break;
        eintraege.push_back({static_cast<int32_t>(i), Latin1NachUtf8(titel)});
    }
    return eintraege;
}

std::optional<Hilfedateien> HilfedateienFinden(const std::string& programmordner) {
    // Names are UTF-8 (a program folder on Windows may hold umlauts).
    auto text = [](const std::filesystem::path& p) {
        const std::u8string u = p.u8string();
        return std::string(u.begin(), u.end());
    };
    // Beside the program (the unzipped Windows folder), installed
    // (bin/../share/varlo), the build tree (ui/main/../../share/varlo).
    for (const char* weg : {"/", "/../share/varlo/", "/../../share/varlo/"}) {
        const std::string p = programmordner + weg;
        const std::filesystem::path ordner =
            std::filesystem::path(std::u8string(p.begin(), p.end())).lexically_normal();
        if (DateiVorhanden(text(ordner / HilfeindexName)))
            return Hilfedateien{text(ordner / HilfeindexName), text(ordner / HilfetextName)};
    }
    return std::nullopt;
}

HilfeErgebnis HilfeSuchenText(std::string_view hilfeindex, std::string_view liste,
                              std::string_view hilfetext) {
    return Suchen(hilfeindex, liste, [&](std::string_view& t) {
        t = hilfetext;
        return 0;
    });
}

std::vector<std::optional<std::string>>
HilfetexteLesen(std::string_view liste, std::string_view hilfetext,
                const std::vector<Hilfeeintrag>& eintraege) {
    // For every index asked for, the first line of the list whose value it
    // is, as the lookup finds it: one walk over the list for all of them.
    constexpr std::size_t Keine = static_cast<std::size_t>(-1);
    std::unordered_map<int32_t, std::size_t> erste;
    for (const Hilfeeintrag& e : eintraege)
        erste.emplace(e.index, Keine);
    std::vector<std::string_view> zeilen;
    Zeilen z(liste, 0);
    std::string_view zeile;
    while (z.naechste(zeile)) {
        const double v = Zeilenwert(zeile);
        if (v == std::floor(v) && v >= INT32_MIN && v <= INT32_MAX) {
            const auto f = erste.find(static_cast<int32_t>(v));
            if (f != erste.end() && f->second == Keine) f->second = zeilen.size();
        }
        zeilen.push_back(zeile);
    }
    std::vector<std::optional<std::string>> texte;
    texte.reserve(eintraege.size());
    for (const Hilfeeintrag& e : eintraege) {
        const std::size_t l = erste.at(e.index);
        std::optional<int32_t> p;
        if (l != Keine && l + 2 < zeilen.size()) p = Position(zeilen[l + 2]);
        texte.push_back(p ? TextAb(hilfetext, *p) : std::nullopt);
    }
    return texte;
}

} // namespace varlo
