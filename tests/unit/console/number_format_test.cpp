// Numbers as the player reads them: floats to six significant digits, integers plainly.
#include "console/number_format.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace kestrava {
namespace {

TEST(NumberFormat, FloatsLikeTheStreamDefault) {
    const struct {
        float value;
        const char* written;
    } cases[] = {
        {100.0f, "100"},
        {7.5f, "7.5"},
        {87.65f, "87.65"},
        {12.3456789f, "12.3457"},
        {33.333332f, "33.3333"},
        {-3.25f, "-3.25"},
        {0.0f, "0"},
        {100000.0f, "100000"},
        {999999.5f, "1e+06"},
        {1234567.0f, "1.23457e+06"},
        {0.00005f, "5e-05"},
        {9.9f, "9.9"},
        {129.9f, "129.9"},
        {0.0001f, "0.0001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatFloat(c.value), c.written) << "value " << c.value;
    }
}

TEST(NumberFormat, IntegersPlainDecimal) {
    EXPECT_EQ(formatInteger(100), "100");
    EXPECT_EQ(formatInteger(-5), "-5");
    EXPECT_EQ(formatInteger(1300), "1300");
    EXPECT_EQ(formatInteger(0), "0");
    EXPECT_EQ(formatInteger(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

} // namespace
} // namespace kestrava
