/*
 * Lists one folder at a time, filtered and sorted, and builds the recursive search on that
 * listing. A Dateimuster is parsed once and then asked for each regular file; folders bypass it,
 * so the search can descend through any folder name. Durchsuchen passes one Suchlauf down the
 * whole recursion: its callbacks steer the walk and take the results, and its fields collect the
 * error text and the count of unreadable folders.
 */
#include "dateisuche.h"

#include "os/datei.h"

#include <algorithm>
#include <cerrno>

namespace varlo {

namespace fs = std::filesystem;

namespace {

// Changes ASCII letters only and does not depend on the locale; the bytes of umlauts pass
// unchanged, so their case still counts.
char Klein(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// '*' and '?' with backtracking to the last star: linear for the usual patterns.
bool Passt(std::string_view muster, std::string_view name) {
    // `stern` is the place of the last star in the pattern, `merke` the place in the name up to
    // which that star has swallowed text.
    size_t m = 0, n = 0, stern = std::string_view::npos, merke = 0;
    while (n < name.size()) {
        if (m < muster.size() && (muster[m] == '?' || Klein(muster[m]) == Klein(name[n]))) {
            ++m;
            ++n;
        } else if (m < muster.size() && muster[m] == '*') {
            stern = m++;
            merke = n;
        } else if (stern != std::string_view::npos) {
            // On a mismatch the last star takes one more byte and the rest of the pattern starts
            // again. With "*.c" and "a.b.c" the first dot matches but 'b' is not 'c', so the star
            // grows until it covers "a.b" and ".c" fits.
            m = stern + 1;
            n = ++merke;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "a*" accepts "a"; any other remainder of the pattern is a
    // failure.
    while (m < muster.size() && muster[m] == '*')
        ++m;
    return m == muster.size();
}

} // namespace

// "*.c; *.h" gives the two parts "*.c" and "*.h". Empty parts are dropped, so a pattern of nothing
// but spaces and semicolons matches no name at all.
Dateimuster::Dateimuster(std::string_view muster) {
    while (!muster.empty()) {
        const size_t ende = muster.find(';');
        std::string_view teil = muster.substr(0, ende);
        while (!teil.empty() && teil.front() == ' ')
            teil.remove_prefix(1);
        while (!teil.empty() && teil.back() == ' ')
            teil.remove_suffix(1);
        // As an ordinary wildcard "*.*" would demand a dot; the flag lets names without one pass
        // too.
        if (teil == "*.*" || teil == "*")
            alles_ = true;
        else if (!teil.empty())
            teile_.emplace_back(teil);
        if (ende == std::string_view::npos) break;
        muster.remove_prefix(ende + 1);
    }
}

bool Dateimuster::passt(std::string_view name) const {
    if (alles_) return true;
    return std::any_of(teile_.begin(), teile_.end(),
                       [&](const std::string& t) { return Passt(t, name); });
}

bool NameVor(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char x = Klein(a[i]), y = Klein(b[i]);
        // Compared as unsigned, so that bytes from 0x80 on sort after ASCII whatever the
        // signedness of char.
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    // Names equal but for case still get a fixed order, "Abc" before "abc". Identical names give
    // false, as std::sort requires of its comparison.
    return a < b;
}

Ordnerinhalt OrdnerLesen(const fs::path& ordner, const Dateimuster& muster,
                         std::error_code& fehler) {
    Ordnerinhalt inhalt;
    fehler.clear();
    // Hidden entries are left out by the system layer; no path is built for
    // an entry that is passed over.
    const std::u8string u8 = ordner.u8string();
    const std::string pfad(u8.begin(), u8.end());
    fehler = os::OrdnerDurchgehen(pfad, [&](std::string_view name, os::Art art, bool verweis) {
        if (art == os::Art::Ordner)
            inhalt.ordner.push_back({std::string(name), verweis});
        else if (art == os::Art::Datei && muster.passt(name))
            inhalt.dateien.emplace_back(name);
    });
    // On failure the entries gathered so far come back unsorted, so callers must look at `fehler`
    // first.
    if (fehler) return inhalt;
    std::sort(inhalt.ordner.begin(), inhalt.ordner.end(),
              [](const auto& a, const auto& b) { return NameVor(a.name, b.name); });
    std::sort(inhalt.dateien.begin(), inhalt.dateien.end(),
              [](const std::string& a, const std::string& b) { return NameVor(a, b); });
    return inhalt;
}

std::string PfadIn(std::string_view ordner, std::string_view name) {
    std::string pfad(ordner);
    if (pfad.empty() || pfad.back() != '/') pfad += '/';
    pfad += name;
    return pfad;
}

std::string MitteKuerzen(std::string_view text, std::size_t zeichen) {
    // Character starts: every byte that is no UTF-8 continuation byte.
    std::vector<std::size_t> anfang;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) anfang.push_back(i);
    // Limits below 3 leave no room for a character on both sides of the "…", so the text is then
    // returned whole.
    if (anfang.size() <= zeichen || zeichen < 3) return std::string(text);
    // The "…" counts as one character: ten characters "abcdefghij" cut to 6 give 2 in front and 3
    // behind, "ab…hij". Cutting at character starts keeps multi-byte characters intact.
    const std::size_t vorn = (zeichen - 1) / 2, hinten = zeichen - 1 - vorn;
    return std::string(text.substr(0, anfang[vorn])) + "…" +
           std::string(text.substr(anfang[anfang.size() - hinten]));
}

std::string SuchfehlerText(const std::error_code& e, std::string_view ordner, std::size_t zeichen) {
    std::string grund;
    switch (e.value()) {
    case ENOENT:
    case ENOTDIR:
        grund = "Diesen Ordner gibt es nicht";
        break;
    case EACCES:
    case EPERM:
        grund = "Dieser Ordner darf nicht gelesen werden";
        break;
    case ENAMETOOLONG:
        grund = "Der Pfad ist zu lang";
        break;
    case ELOOP:
        grund = "Zu viele Verknüpfungen im Pfad";
        break;
    case EIO:
        grund = "Der Datenträger meldet einen Lesefehler";
        break;
    case EMFILE:
    case ENFILE:
        grund = "Zu viele Dateien sind geöffnet";
        break;
    case ENOMEM:
        grund = "Der Speicher reicht nicht";
        break;
    case ENODEV:
    case ENXIO:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
        grund = "Das Laufwerk ist nicht verfügbar";
        break;
#ifdef ESTALE
    case ESTALE:
#endif
    case ENOTCONN:
#ifdef EHOSTDOWN
    case EHOSTDOWN:
#endif
    case ETIMEDOUT:
        grund = "Das Netzlaufwerk antwortet nicht";
        break;
    default:
        grund = "Unbekannter Fehler Nummer " + std::to_string(e.value());
        break;
    }
    return grund + " :\r\n" + MitteKuerzen(ordner, zeichen);
}

std::string UngeleseneOrdnerText(int anzahl) {
    if (anzahl <= 0) return {};
    return std::to_string(anzahl) + (anzahl == 1 ? " Ordner konnte nicht gelesen werden."
                                                 : " Ordner konnten nicht gelesen werden.");
}

namespace {

Suchende Durchsuchen(const std::string& ordner, const Dateimuster& muster, Suchlauf& lauf,
                     bool anfang) {
    // An empty `weiter` means the search is never interrupted.
    if (lauf.weiter && !lauf.weiter()) return Suchende::Abgebrochen;
    std::error_code fehler;
    Ordnerinhalt inhalt =
        OrdnerLesen(fs::path(std::u8string(ordner.begin(), ordner.end())), muster, fehler);
    if (fehler) {
        switch (fehler.value()) {
        case ENOENT:
        case ENOTDIR:
            // Gone since its parent was read (a process of /proc that ended);
            // only the folder the search starts in must be there.
            if (!anfang) return Suchende::Fertig;
            break;
        case EACCES:
        case EPERM:
            // This also holds for the starting folder: the search then ends as Fertig with nothing
            // found, and only the count tells why.
            ++lauf.ungelesen;
            return Suchende::Fertig;
        default:
            break;
        }
        lauf.fehler = SuchfehlerText(fehler, ordner);
        return Suchende::Fehler;
    }
    for (auto i = inhalt.ordner.rbegin(); i != inhalt.ordner.rend(); ++i) {
        // Not following links keeps a link to a parent folder from sending the recursion round in
        // circles.
        if (i->verweis) continue;
        const Suchende e = Durchsuchen(PfadIn(ordner, i->name), muster, lauf, false);
        // An abort or error unwinds every level at once; the files of the folders above are then
        // not handed on.
        if (e != Suchende::Fertig) return e;
    }
    if (!inhalt.dateien.empty() && lauf.gefunden) {
        // The names are overwritten by their paths in a list local to this call, so the callback
        // may change it or move from it.
        for (std::string& d : inhalt.dateien)
            d = PfadIn(ordner, d);
        lauf.gefunden(inhalt.dateien);
    }
    return Suchende::Fertig;
}

} // namespace

// `lauf.ungelesen` is added to and not reset, so a Suchlauf used again goes on counting.
Suchende OrdnerDurchsuchen(const std::string& ordner, const Dateimuster& muster, Suchlauf& lauf) {
    return Durchsuchen(ordner, muster, lauf, true);
}

} // namespace varlo
