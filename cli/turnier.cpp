/*
 * Scores all tables first, reports the unread ones, then ranks, so one failed table changes the
 * exit status without stopping the CSV.
 */
#include "turnier.h"

#include "persistence/turnier.h"

#include <cstdio>

namespace varlo {

int TurnierBefehl(const std::vector<std::string>& tische, std::string& aus) {
    const std::vector<Tischwertung> w = TischeWerten(tische);
    bool vollstaendig = true;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (w[i].gelesen()) continue;
        vollstaendig = false;
        const std::string zeile = tische[i] + ": " + w[i].Fehler + "\n";
        std::fwrite(zeile.data(), 1, zeile.size(), stderr);
    }
    // Unread entries stay in w, keeping its indexes aligned with tische.
    aus = TurnierCsv(TurnierRangliste(w), tische);
    return vollstaendig ? 0 : 5;
}

} // namespace varlo
