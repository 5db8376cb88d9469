// Replays every input of the fuzz corpus through the fuzz target's checks.
#include "spiele.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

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

// A run of the fuzz target leaves nothing in the temporary folder: the file
// layer's target removes its work folder when the run ends.
TEST(FuzzKorpus, RunLeavesNoWorkFolder) {
    const pid_t kind = ::fork();
    if (kind == 0) {
        const std::string bytes = "Gavrin\r\n[VOREINSTELLUNGEN]\r\n";
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string name = "varlo-fuzz-" + std::to_string(kind) + "-";
    for (const auto& e : std::filesystem::directory_iterator("/tmp"))
        EXPECT_NE(e.path().filename().string().rfind(name, 0), 0u) << e.path();
}
