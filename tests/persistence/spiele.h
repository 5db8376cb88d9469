// Games for the persistence tests: the program-start game and played games.
#pragma once

#include "model/jahresrechnung.h"
#include "model/spiel.h"
#include "persistence/oeffnen.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

// A fresh folder below the system's temporary folder, removed at the end.
struct Ordner {
    std::filesystem::path pfad;
    Ordner() {
        pfad = std::filesystem::temp_directory_path() /
               ("varlo-persist-" + std::to_string(::getpid()) + "-" + std::to_string(zaehler()++));
        std::filesystem::remove_all(pfad);
        std::filesystem::create_directories(pfad);
    }
    ~Ordner() {
        std::error_code e;
        std::filesystem::remove_all(pfad, e);
    }
    std::string operator/(const std::string& name) const { return (pfad / name).string(); }

  private:
    static int& zaehler() {
        static int z = 0;
        return z;
    }
};

} // namespace varlo::test
