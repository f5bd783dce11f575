// Number formats, independent of any locale and of the C runtime's own "%g".
#include "console/number_format.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace kestrava {
namespace {

// Six significant digits, as printf's "%g" writes by default.
constexpr int significantDigits = 6;
// From this decimal exponent of the first digit up, and below the smallest, numbers take the exponent form.
constexpr int largestPlainExponent = significantDigits - 1;
// The first digit's exponent sets the form: 0.0001 (exponent -4) stays plain, 0.00001 (exponent
// -5) becomes "1e-05", and 1000000 (exponent 6) becomes "1e+06".
constexpr int smallestPlainExponent = -4;

// A run of zeros alone gives an empty view, so a value such as 3.00000 is written with no decimal
// point at all.
std::string_view withoutTrailingZeros(std::string_view digits) {
    const auto last = digits.find_last_not_of('0');
    return last == std::string_view::npos ? std::string_view{} : digits.substr(0, last + 1);
}

// "%.5e" rounds to six significant digits the same way everywhere; only the layout around those
// digits differs between C runtimes (exponent widths), so the layout is ours.
struct RoundedDecimal {
    bool negative = false;
    std::array<char, significantDigits> digits{};
    int exponent = 0; // of the first digit
};

// For 1234.5678f, which widens to 1234.5677490234375, the text is "1.23457e+03", giving the digits
// 123457 and the exponent 3.
RoundedDecimal roundToSignificantDigits(double value) {
    std::array<char, 32> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*e", significantDigits - 1, value);
    // A finite double gives at most 13 characters here (as in "-1.23457e+308"), well inside the
    // buffer.
    std::string_view text(buffer.data(), static_cast<std::size_t>(length)); // "-d.ddddde+XX"
    RoundedDecimal rounded;
    rounded.negative = text.front() == '-';
    if (rounded.negative) {
        text.remove_prefix(1);
    }
    rounded.digits[0] = text[0];
    // The copy starts at index 2 to skip the point, taking the five digits after it.
    text.copy(rounded.digits.data() + 1, significantDigits - 1, 2);
    auto exponentText = text.substr(text.find('e') + 1);
    const bool negativeExponent = exponentText.front() == '-';
    // The sign is dropped before parsing because from_chars does not accept a leading '+'.
    exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), rounded.exponent);
    if (negativeExponent) {
        rounded.exponent = -rounded.exponent;
    }
    return rounded;
}

// Digits 150000 with exponent -7 give "1.5e-07"; the exponent always has at least two digits, as
// in printf.
std::string exponentForm(const RoundedDecimal& rounded) {
    const std::string_view digits(rounded.digits.data(), rounded.digits.size());
    std::string written(1, digits[0]);
    const auto fraction = withoutTrailingZeros(digits.substr(1));
    if (!fraction.empty()) {
        written += '.';
        written += fraction;
    }
    written += rounded.exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(rounded.exponent);
    if (magnitude < 10) {
        written += '0';
    }
    written += std::to_string(magnitude);
    return written;
}

std::string plainForm(const RoundedDecimal& rounded) {
    const std::string_view digits(rounded.digits.data(), rounded.digits.size());
    std::string written;
    std::string_view fraction;
    // Digits 123457 with exponent 3 give "1234" and the fraction "57". Because a plain number's
    // exponent is at most 5, the whole part never needs more than the six digits there are.
    if (rounded.exponent >= 0) {
        const auto wholeDigits = static_cast<std::size_t>(rounded.exponent) + 1;
        written = digits.substr(0, wholeDigits);
        fraction = withoutTrailingZeros(digits.substr(wholeDigits));
    } else {
        written = "0";
        fraction = withoutTrailingZeros(digits);
    }
    if (!fraction.empty()) {
        written += '.';
        if (rounded.exponent < 0) {
            // The zeros between the point and the first digit: exponent -3 with digits 125000
            // gives 2 zeros, hence "0.00125".
            written.append(static_cast<std::size_t>(-rounded.exponent - 1), '0');
        }
        written += fraction;
    }
    return written;
}

} // namespace

std::string formatFloat(float value) {
    const double wide = value;
    if (!std::isfinite(wide)) {
        // A NaN's sign is not written.
        return std::isnan(wide) ? "nan" : (wide < 0 ? "-inf" : "inf");
    }
    const RoundedDecimal rounded = roundToSignificantDigits(wide);
    // The form is chosen after rounding, so 999999.7 rounds to the exponent 6 and comes out as
    // "1e+06".
    const bool plain = rounded.exponent >= smallestPlainExponent && rounded.exponent <= largestPlainExponent;
    std::string written = rounded.negative ? "-" : "";
    written += plain ? plainForm(rounded) : exponentForm(rounded);
    return written;
}

// to_chars ignores the locale; the longest value, "-2147483648", takes 11 of the 16 characters.
std::string formatInteger(std::int32_t value) {
    std::array<char, 16> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

} // namespace kestrava
