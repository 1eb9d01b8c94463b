/*
 * Pins down GeneralFloatText: plain notation up to 15 significant digits, exponent form for larger
 * or very small magnitudes, upper-case names for infinities and NaN, and the locale's decimal
 * separator.
 */
#include "kernel/FloatText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(FloatText, GeneralFormatSwitchesToExponentsOnlyBeyondFifteenDigitsOrBelowTheFifthDecimal) {
    struct Case {
        double value;
        const char* text;
    };
    // 1/3 and 2/3 show the 15-digit cutoff with the last digit rounded; 1e15 needs 16 digits and
    // so takes an exponent; 0.00001 stays plain but 0.0000099 does not; exponents have no plus
    // sign or padding; -0.0 prints with no sign.
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-42, "-42"},
        {1.5, "1.5"},
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {123.456, "123.456"},
        {100, "100"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1234567890123456.0, "1.23456789012346E15"},
        {1e20, "1E20"},
        {-1.5e300, "-1.5E300"},
        {0.00001, "0.00001"},
        {0.000123, "0.000123"},
        {0.0000099, "9.9E-6"},
        {-2.5e-7, "-2.5E-7"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
    };
    for (const Case& c : cases) EXPECT_EQ(GeneralFloatText(c.value, QLocale::c()), c.text) << c.text;
}

TEST(FloatText, TheDecimalSeparatorIsTheLocales) {
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(GeneralFloatText(1.5, german), "1,5");
    EXPECT_EQ(GeneralFloatText(-2.5e-7, german), "-2,5E-7");
    // No thousands grouping, even in a locale that usually groups.
    EXPECT_EQ(GeneralFloatText(1234567.0, german), "1234567");
}

}  // namespace
