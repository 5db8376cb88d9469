// Replays every input of the fuzz corpus through the fuzz target's checks.
#include "spiele.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse);

TEST(FuzzKorpus, EveryInputPasses) {
    int anzahl = 0;
    for (const auto& e : std::filesystem::directory_iterator(VARLO_KORPUS)) {
        if (!e.is_regular_file()) continue;
        SCOPED_TRACE(e.path().filename().string());
        const std::string bytes = varlo::test::DateiInhalt(e.path().string());
        EXPECT_EQ(
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
            0);
        ++anzahl;
    }
    EXPECT_GE(anzahl, 5);
}
