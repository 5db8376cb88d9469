/*
 * Appends a short trailer to the complete game text, and takes such a file apart again by
 * searching backwards for the trailer's head. Writer and checker share the head, the end mark, the
 * line end and the order of the lines, so a change to one needs the same change to the other.
 * Checking goes from the trailer to the game part, which is read into a throwaway game. Any
 * failure yields a result that carries nothing but its reason.
 */
#include "wiederherstellungsdatei.h"

#include "spieldatei.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

namespace varlo {

namespace {

constexpr std::string_view Kopf = "[WIEDERHERSTELLUNG]";
constexpr std::string_view Endmarke = "Ende";
constexpr std::string_view Zeilenende = "\r\n";

// The percent sign must be encoded because it starts an escape. Control bytes, and with them line
// breaks, are encoded too, so a name stays on one trailer line.
bool Unverschluesselt(unsigned char c) {
    return c > 0x20 && c < 0x7F && c != '%' && c != ',' && c != '"' && c != '[' && c != ']';
}

// For example "a b,c" becomes "a%20b%2Cc". The byte is made unsigned first: a negative char would
// index outside the digits.
std::string Verschluesseln(std::string_view t) {
    static constexpr char Ziffern[] = "0123456789ABCDEF";
    std::string aus;
    for (const char z : t) {
        const auto c = static_cast<unsigned char>(z);
        if (Unverschluesselt(c)) {
            aus += z;
        } else {
            aus += '%';
            aus += Ziffern[c >> 4];
            aus += Ziffern[c & 15];
        }
    }
    return aus;
}

// Accepts upper-case digits only, the form the encoder writes; -1 marks anything else.
int Hexziffer(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Strict inverse of Verschluesseln: a raw byte that the encoder would have escaped makes the whole
// text invalid, as does an escape cut short, such as "%2" at the end. An empty text decodes to an
// empty one.
std::optional<std::string> Entschluesseln(std::string_view t) {
    std::string aus;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '%') {
            if (!Unverschluesselt(static_cast<unsigned char>(t[i]))) return std::nullopt;
            aus += t[i];
            continue;
        }
        if (i + 2 >= t.size()) return std::nullopt;
        const int hoch = Hexziffer(t[i + 1]), tief = Hexziffer(t[i + 2]);
        if (hoch < 0 || tief < 0) return std::nullopt;
        aus += static_cast<char>(hoch * 16 + tief);
        // Skips the two digits; the loop's own step passes the percent sign.
        i += 2;
    }
    return aus;
}

// The whole text must be the number: "12x", an empty line, or 40000 for an int16_t give nothing.
// Parsing does not depend on the locale.
template <class T> std::optional<T> Zahl(std::string_view t) {
    T v{};
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

// The longest path the system takes, its end byte included. A name beyond it
// names no file: such a recovery file is refused before anything else is
// done with the name.
#ifdef PATH_MAX
constexpr std::size_t Pfadgrenze = PATH_MAX;
#else
constexpr std::size_t Pfadgrenze = 4096;
#endif

Wiederherstellbar Beschaedigt(std::string grund) {
    Wiederherstellbar w;
    w.grund = std::move(grund);
    return w;
}

} // namespace

std::string WiederherstellungText(const Spiel& s, const Sitzung& sitzung,
                                  const Spielprotokoll& protokoll) {
    std::string aus = SpielDateiText(s, protokoll);
    char zahl[32];
    // Shortest form that reads back as the same double. to_chars writes no end byte, so the length
    // is taken from r.ptr below.
    const auto r = std::to_chars(zahl, zahl + sizeof zahl, sitzung.Spielbeginn);
    const std::string name = Verschluesseln(sitzung.Dateiname),
                      bemerkung = Verschluesseln(sitzung.Bemerkung),
                      gruppe = std::to_string(sitzung.AktGruppe),
                      jahr = std::to_string(sitzung.AktJahr);
    // WiederherstellungPruefen finds these lines by position after the head: name 0, clock 1,
    // group 2, year 3, note 4, end mark 5.
    for (const std::string_view zeile :
         {Kopf, std::string_view(name),
          std::string_view(zahl, static_cast<std::size_t>(r.ptr - zahl)), std::string_view(gruppe),
          std::string_view(jahr), std::string_view(bemerkung), Endmarke}) {
        aus += zeile;
        aus += Zeilenende;
    }
    return aus;
}

namespace {

// Where the trailer's head begins, after the game part's last line end.
std::size_t Schlussstelle(std::string_view bytes) {
    const std::string kopf = std::string(Zeilenende) + std::string(Kopf) + std::string(Zeilenende);
    // The last match is the trailer's own head, as the encoded lines after it cannot contain a
    // bracket.
    const std::size_t stelle = bytes.rfind(kopf);
    // Steps over the line end before the head, which belongs to the game part: with a match at 98
    // the game part is the first 100 bytes.
    return stelle == std::string_view::npos ? stelle : stelle + Zeilenende.size();
}

} // namespace

bool WiederherstellungGesichert(std::string_view bytes, std::string_view spieldatei) {
    const Wiederherstellbar w = WiederherstellungPruefen(bytes);
    // The order matters: only a file that passed the check is sure to have a head, so the position
    // is valid when substr uses it.
    return w.ok && w.sitzung.Bemerkung.empty() &&
           bytes.substr(0, Schlussstelle(bytes)) == spieldatei;
}

Wiederherstellbar WiederherstellungPruefen(std::string_view bytes) {
    const std::string kopf = std::string(Zeilenende) + std::string(Kopf) + std::string(Zeilenende);
    const std::size_t stelle = bytes.rfind(kopf);
    if (stelle == std::string_view::npos)
        return Beschaedigt("Der Schluss der Datei fehlt; sie ist wohl abgeschnitten.");
    std::string_view rest = bytes.substr(stelle + kopf.size());
    std::vector<std::string_view> zeilen;
    while (!rest.empty()) {
        const std::size_t ende = rest.find(Zeilenende);
        // A last line without its line end stays in `rest` and is refused below, even if it reads
        // "Ende".
        if (ende == std::string_view::npos) break;
        zeilen.push_back(rest.substr(0, ende));
        rest.remove_prefix(ende + Zeilenende.size());
    }
    // The count is tested before zeilen[5] is touched. An empty name or note still counts, since
    // its line end is there.
    if (!rest.empty() || zeilen.size() != 6 || zeilen[5] != Endmarke)
        return Beschaedigt("Der Schluss der Datei ist unvollständig.");

    // Each byte of a name takes at most three in the file.
    if (zeilen[0].size() > 3 * Pfadgrenze)
        return Beschaedigt("Der Dateiname des Spiels ist länger, als das System erlaubt.");
    Wiederherstellbar w;
    const auto name = Entschluesseln(zeilen[0]), bemerkung = Entschluesseln(zeilen[4]);
    // Equal is already too long, because the limit includes the end byte.
    if (name && name->size() >= Pfadgrenze)
        return Beschaedigt("Der Dateiname des Spiels ist länger, als das System erlaubt.");
    const auto beginn = Zahl<double>(zeilen[1]);
    const auto gruppe = Zahl<int16_t>(zeilen[2]), jahr = Zahl<int16_t>(zeilen[3]);
    // The clock must lie within one day, 0 up to but not including 86400 seconds. isfinite is
    // needed for "nan", which from_chars accepts and which would slip through both comparisons.
    if (!name || !bemerkung || !beginn || !std::isfinite(*beginn) || *beginn < 0 ||
        *beginn >= 86400 || !gruppe || *gruppe < 0 || *gruppe > MaxGruppen || !jahr || *jahr < 1)
        return Beschaedigt("Der Schluss der Datei ist unlesbar.");
    w.sitzung = {*name, *beginn, *gruppe, *jahr, *bemerkung};

    // The game part must be a game file that reads to its end.
    const std::string_view spiel = bytes.substr(0, stelle + Zeilenende.size());
    if (spiel.substr(0, Spielmarke.size()) != Spielmarke)
        return Beschaedigt("Die Datei enthält kein Spiel.");
    // A throwaway game takes the reading; afterwards only its size is kept for the result.
    Spiel probe = NeuesStandardspiel();
    const LeseErgebnis e = SpielDateiLesenText(probe, spiel);
    if (!e.vollstaendig())
        return Beschaedigt("Das Spiel in der Datei ist fehlerhaft (Fehler Nummer " +
                           std::to_string(e.code) + " in Zeile " + std::to_string(e.zeile) + ").");
    w.ok = true;
    w.AnzGruppen = probe.AnzGruppen;
    w.AnzJahre = probe.AnzJahre;
    return w;
}

} // namespace varlo
