// Numbers as the player reads them: floats to six significant digits, integers plainly.
#include "console/number_format.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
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
        // Rounding that carries into a new first digit, the edges of plain decimal, and exponents of
        // two and three digits: the places where one C runtime's layout differs from another's.
        {99999.95f, "100000"},
        {123456.0f, "123456"},
        {-1234567.0f, "-1.23457e+06"},
        {0.000123456f, "0.000123456"},
        {0.0000999999f, "9.99999e-05"},
        {3.4028235e38f, "3.40282e+38"},
        {1.1754944e-38f, "1.17549e-38"},
        {-0.0f, "-0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatFloat(c.value), c.written) << "value " << c.value;
    }
}

// Every edition builds the "%g" layout itself; it must agree with this C runtime's own, value for value.
TEST(NumberFormat, FloatsAgreeWithTheCLibraryG) {
    for (float value = 1e-7f; value < 1e9f; value *= 1.0137f) {
        for (const float signedValue : {value, -value}) {
            std::array<char, 32> expected{};
            std::snprintf(expected.data(), expected.size(), "%g", static_cast<double>(signedValue));
            ASSERT_EQ(formatFloat(signedValue), expected.data()) << "value " << signedValue;
        }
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
