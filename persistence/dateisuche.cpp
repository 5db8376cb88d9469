#include "dateisuche.h"

#include <algorithm>

namespace varlo {

namespace fs = std::filesystem;

namespace {

char Klein(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// '*' and '?' with backtracking to the last star: linear for the usual patterns.
bool Passt(std::string_view muster, std::string_view name) {
    size_t m = 0, n = 0, stern = std::string_view::npos, merke = 0;
    while (n < name.size()) {
        if (m < muster.size() && (muster[m] == '?' || Klein(muster[m]) == Klein(name[n]))) {
            ++m;
            ++n;
        } else if (m < muster.size() && muster[m] == '*') {
            stern = m++;
            merke = n;
        } else if (stern != std::string_view::npos) {
            m = stern + 1;
            n = ++merke;
        } else {
            return false;
        }
    }
    while (m < muster.size() && muster[m] == '*')
        ++m;
    return m == muster.size();
}

} // namespace

Dateimuster::Dateimuster(std::string_view muster) {
    while (!muster.empty()) {
        const size_t ende = muster.find(';');
        std::string_view teil = muster.substr(0, ende);
        while (!teil.empty() && teil.front() == ' ')
            teil.remove_prefix(1);
        while (!teil.empty() && teil.back() == ' ')
            teil.remove_suffix(1);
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
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

Ordnerinhalt OrdnerLesen(const fs::path& ordner, const Dateimuster& muster,
                         std::error_code& fehler) {
    Ordnerinhalt inhalt;
    fehler.clear();
    fs::directory_iterator it(ordner, fs::directory_options::skip_permission_denied, fehler);
    for (const fs::directory_iterator ende; !fehler && it != ende; it.increment(fehler)) {
        const fs::directory_entry& e = *it;
        std::string name = e.path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        std::error_code typfehler;
        // The type comes from the folder entry itself; only links need a look
        // at their target.
        const bool verweis = e.is_symlink(typfehler);
        if (e.is_directory(typfehler))
            inhalt.ordner.push_back({std::move(name), verweis});
        else if (muster.passt(name) && !typfehler)
            inhalt.dateien.push_back(std::move(name));
    }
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

Suchende OrdnerDurchsuchen(const std::string& ordner, const Dateimuster& muster, Suchlauf& lauf) {
    if (lauf.weiter && !lauf.weiter()) return Suchende::Abgebrochen;
    std::error_code fehler;
    Ordnerinhalt inhalt = OrdnerLesen(ordner, muster, fehler);
    if (fehler) {
        lauf.fehler = ordner + ": " + fehler.message();
        return Suchende::Fehler;
    }
    for (auto i = inhalt.ordner.rbegin(); i != inhalt.ordner.rend(); ++i) {
        if (i->verweis) continue;
        const Suchende e = OrdnerDurchsuchen(PfadIn(ordner, i->name), muster, lauf);
        if (e != Suchende::Fertig) return e;
    }
    if (!inhalt.dateien.empty() && lauf.gefunden) {
        for (std::string& d : inhalt.dateien)
            d = PfadIn(ordner, d);
        lauf.gefunden(inhalt.dateien);
    }
    return Suchende::Fertig;
}

} // namespace varlo
