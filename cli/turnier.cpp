#include "turnier.h"

#include "persistence/turnier.h"

#include <cstdio>

namespace varlo {

int TurnierBefehl(const std::vector<std::string>& tische) {
    const std::vector<Tischwertung> w = TischeWerten(tische);
    bool vollstaendig = true;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (w[i].gelesen()) continue;
        vollstaendig = false;
        const std::string zeile = tische[i] + ": " + w[i].Fehler + "\n";
        std::fwrite(zeile.data(), 1, zeile.size(), stderr);
    }
    const std::string aus = TurnierCsv(TurnierRangliste(w), tische);
    std::fwrite(aus.data(), 1, aus.size(), stdout);
    return vollstaendig ? 0 : 5;
}

} // namespace varlo
