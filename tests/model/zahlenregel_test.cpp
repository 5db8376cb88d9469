#include "model/zahlenregel.h"

#include <gtest/gtest.h>
#include <string>

using namespace varlo;

namespace {

struct Fall {
    const char* text;
    std::optional<int16_t> erwartet; // nullopt: cannot be stored
};

TEST(Zahlenregel, ReadsTheNumberAtTheStartOfTheText) {
    const Fall faelle[] = {
        {"", 0},
        {"   ", 0},
        {"Land", 0},
        {"abc12", 0},
        {"12,5", 12},  // the comma ends the number
        {" 100", 100}, // a leading blank, as the capital fields are filled
        {"\t 7", 7},
        {"12.4", 12},
        {"12.5", 13}, // half away from zero
        {"12.6", 13},
        {"-12.5", -13},
        {"-2.4", -2},
        {"+8", 8},
        {"-", 0},
        {".", 0},
        {".5", 1},
        {"3.", 3},
        {"1.2.3", 1},  // a second period ends the number
        {"12 34", 12}, // so does an inner blank
        {"30 Taler", 30},
        {"1e3", 1}, // no exponents
        {"--5", 0},
        {"0000000000000000000000000042", 42},
        {"0.000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000001",
         0},
        {"32767", 32767},
        {"32767.4", 32767},
        {"-32768", -32768},
        {"-32768.4", -32768},
        {"32767.5", std::nullopt}, // rounds to 32768
        {"32768", std::nullopt},
        {"-32769", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string("Text: \"") + f.text + "\"");
        EXPECT_EQ(Zahl16(f.text), f.erwartet);
    }
}

TEST(Zahlenregel, AnEndlessRunOfDigitsIsTooLargeNotACrash) {
    const std::string riesig(5000, '9');
    EXPECT_EQ(Zahl16(riesig), std::nullopt);
    EXPECT_EQ(Zahl16("-" + riesig), std::nullopt);
    EXPECT_EQ(Zahl16(riesig + ".5"), std::nullopt);
}

} // namespace
