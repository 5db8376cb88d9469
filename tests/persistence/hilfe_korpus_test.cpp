// Replays the help lookup's fuzz corpus through the fuzz target's checks and
// through the lookup over real files, which must agree with the one in memory.
#include "hilfe_eingabe.h"
#include "persistence/hilfe.h"
#include "spiele.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse);

namespace varlo {
namespace {

TEST(HilfeKorpus, EveryInputPassesAndFilesAgreeWithMemory) {
    int anzahl = 0;
    for (const auto& datei : std::filesystem::directory_iterator(VARLO_KORPUS_HILFE)) {
        if (!datei.is_regular_file()) continue;
        SCOPED_TRACE(datei.path().filename().string());
        const std::string bytes = test::DateiInhalt(datei.path().string());
        EXPECT_EQ(
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
            0);

        const fuzz::HilfeEingabe e = fuzz::HilfeEingabeZerlegen(bytes);
        test::Ordner o;
        test::DateiAnlegen(o / "HILFE.IDX", std::string(e.liste));
        test::DateiAnlegen(o / "HILFE.TXT", std::string(e.text));
        const HilfeErgebnis imSpeicher = HilfeSuchenText(e.index, e.liste, e.text);
        const HilfeErgebnis ausDateien = HilfeSuchen(e.index, o / "HILFE.IDX", o / "HILFE.TXT");
        EXPECT_EQ(ausDateien.text, imSpeicher.text);
        EXPECT_EQ(ausDateien.position, imSpeicher.position);
        EXPECT_EQ(ausDateien.meldung, imSpeicher.meldung);
        ++anzahl;
    }
    EXPECT_GE(anzahl, 10);
}

// A negative position is no place in the help text: nothing is read and no
// position is reported, as for any other unreadable entry.
TEST(HilfeKorpus, NegativePositionEndsWithoutPosition) {
    const HilfeErgebnis r =
        HilfeSuchenText("1110", "1110\r\n-\r\n-5\r\n", "a\r\nb\r\nc\r\nd\r\n$\r\n");
    EXPECT_EQ(r.position, 0);
    EXPECT_FALSE(r.text);
    EXPECT_FALSE(r.meldung);
}

} // namespace
} // namespace varlo
