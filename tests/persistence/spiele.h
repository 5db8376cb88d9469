// Games for the persistence tests: the program-start game and played games.
#pragma once

#include "model/jahresrechnung.h"
#include "model/spiel.h"
#include "persistence/oeffnen.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

#include <unistd.h>

namespace varlo::test {

inline Spiel Programmstart() {
    return Programmstartspiel();
}

// A game of g groups and j years with purchases in every year, bought year by
// year as on the board (so the cost record keeps each year's costs).
inline Spiel Gespielt(int g, int j) {
    Spiel s;
    s.AnzGruppen = static_cast<int16_t>(g);
    s.AnzJahre = static_cast<int16_t>(j);
    TabellenDimensionieren(s);
    StandardVorgaben(s);
    for (int y = 1; y <= j; ++y) {
        s.AktJahr = static_cast<int16_t>(y);
        for (int gr = 1; gr <= g; ++gr) {
            s.Erwerb(gr, 1, y) = static_cast<int16_t>((gr + y) % 3);
            s.Erwerb(gr, 5, y) = static_cast<int16_t>(y % 2);
            s.Erwerb(gr, 9, y) = static_cast<int16_t>(gr);
        }
        AllesBerechnen(s);
    }
    // Back to the first year, as the board shows it.
    s.AktJahr = 1;
    AllesBerechnen(s);
    return s;
}

inline std::string DateiInhalt(const std::string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void DateiAnlegen(const std::string& pfad, const std::string& bytes) {
    std::ofstream(pfad, std::ios::binary) << bytes;
}

// A fresh folder of its own below the system's temporary folder (made as by mkdtemp:
// no other run, no other test can have it), removed at the end.
struct Ordner {
    std::filesystem::path pfad;
    Ordner() {
        // As mkdtemp does: a random name, taken only if nobody has it yet
        // (create_directory makes it or fails, never shares it).
        std::random_device zufall;
        const std::filesystem::path tmp = std::filesystem::temp_directory_path();
        for (int versuch = 0;; ++versuch) {
            const std::filesystem::path kandidat =
                tmp / ("varlo-persist-" + std::to_string(zufall()) + std::to_string(zufall()));
            std::error_code e;
            if (std::filesystem::create_directory(kandidat, e)) {
                pfad = kandidat;
                break;
            }
            if (versuch >= 100) throw std::system_error(e, kandidat.string());
        }
        // Open to user 65534 as a folder made with the usual mask would be:
        // the permission cases run as that user in it.
        std::filesystem::permissions(
            pfad, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                      std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                      std::filesystem::perms::others_exec);
    }
    ~Ordner() {
        std::error_code e;
        std::filesystem::remove_all(pfad, e);
    }
    Ordner(const Ordner&) = delete;
    Ordner& operator=(const Ordner&) = delete;
    std::string operator/(const std::string& name) const { return (pfad / name).string(); }
};

} // namespace varlo::test
