// The CSV rows of the special save and the command-line export.
#include "persistence/csv.h"
#include "spiele.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace varlo {
namespace {

std::vector<std::string> Zeilen(const std::string& text) {
    std::vector<std::string> z;
    std::istringstream ein(text);
    for (std::string zeile; std::getline(ein, zeile);)
        z.push_back(zeile);
    return z;
}

TEST(Csv, EndergebnisseSindEndvermoegenUndEndwertJeGruppe) {
    const Spiel s = test::Gespielt(3, 5);
    const auto z = Zeilen(CsvText(s, CsvAuswahl::Endergebnisse));
    ASSERT_EQ(z.size(), 1u + 2 * 3);
    EXPECT_EQ(z[0], "tabelle;gruppe;art;jahr;wert");
    for (int g = 1; g <= 3; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(z[static_cast<std::size_t>(g)],
                  "Vermoegen;" + std::to_string(g) + ";;6;" + std::to_string(s.Vermoegen(g, 6)));
        EXPECT_EQ(z[static_cast<std::size_t>(3 + g)],
                  "Endwert;" + std::to_string(g) + ";;;" + std::to_string(s.Endwert(g)));
    }
    EXPECT_NE(s.Endwert(1), 0); // the fixture values its holdings
}

// The smaller selections are parts of the whole, with the same header.
TEST(Csv, JahreswertungUndEndergebnisseSindTeileDerGesamtwertung) {
    const Spiel s = test::Gespielt(2, 5);
    const auto gesamt = Zeilen(CsvText(s));
    ASSERT_EQ(gesamt.size(), 1u + 7 * 2 * 12 * 7 + 6 * 2 * 7 + 2);
    const std::set<std::string> alle(gesamt.begin(), gesamt.end());
    for (CsvAuswahl a : {CsvAuswahl::Endergebnisse, CsvAuswahl::Jahreswertung}) {
        const auto teil = Zeilen(CsvText(s, a));
        EXPECT_EQ(teil[0], gesamt[0]);
        for (const std::string& z : teil)
            EXPECT_TRUE(alle.count(z)) << z;
    }
    const auto jahre = Zeilen(CsvText(s, CsvAuswahl::Jahreswertung));
    EXPECT_EQ(jahre.size(), 1u + 6 * 2 * 7);
    EXPECT_EQ(jahre[1], "Vermoegen;1;;0;" + std::to_string(s.Vermoegen(1, 0)));
    EXPECT_EQ(jahre.back(), "Kornkosten;2;;6;" + std::to_string(s.Kornkosten(2, 6)));
}

} // namespace
} // namespace varlo
