/*
 * Checks the parameter table's free functions: the text each index shows for a normalized value,
 * the one-decimal formatter, names, defaults, flags and step counts, and that every writer stays
 * inside the size it is given. Each helper fills a 32-byte buffer with "untouched" before the
 * call. That way a writer that leaves the buffer alone can be told apart from one that writes an
 * empty or blank string.
 */
#include "ParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{

// Returns whatever the call leaves in the buffer, so a call that writes nothing reads back as
// "untouched".
std::string display(int index, double value)
{
    char text[32] = "untouched";
    getParameterDisplay(index, value, text, sizeof(text));
    return text;
}

// The "untouched" prefill is what the unshowable-values test checks for.
std::string decimal(float value)
{
    char text[32] = "untouched";
    formatDecimal(value, text, sizeof(text));
    return text;
}

std::string name(int index)
{
    char text[32] = "untouched";
    getParameterName(index, text, sizeof(text));
    return text;
}

// One row of the display table: parameter index, normalized value and expected text.
struct DisplayCase
{
    int index;
    double value;
    const char* text;
};

TEST(ParameterTable, DisplayTexts)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Index 1 gives "Mid" at 0.12 and "Left" at 0.13, so its first boundary lies between those
    // values. Index 0 flips at 0.5. Index 4 maps 0..1 onto -40..0: for example 0.999 gives -40 +
    // 40 * 0.999 = -0.04, which shows as "-0.0".
    const DisplayCase cases[] = {
        {0, 0.49, "Off"},
        {0, 0.5, "On"},
        {1, 0.0, "Mid"},
        {1, 0.25, "Left"},
        {1, 0.5, "L+R"},
        {1, 0.75, "Right"},
        {1, 1.0, "Side"},
        {1, 0.12, "Mid"},
        {1, 0.13, "Left"},
        {2, 0.0, "off"},
        {2, 0.5, "marks"},
        {2, 1.0, "line"},
        {3, 0.5, "bars"},
        {5, 0.0, "24dB"},
        {5, 0.5, "32dB"},
        {5, 1.0, "48dB"},
        {9, 0.0, "off"},
        {9, 0.5, "2s"},
        {9, 1.0, "10s"},
        {4, 0.5, "-20.0"},
        {4, 0.0, "-40.0"},
        {4, 1.0, "0.0"},
        {4, 0.999, "-0.0"},
        {6, 0.3, " "},
        {24, 0.5, " "},
        {76, 0.5, " "},
        {-1, 0.5, " "},
        // Values outside 0..1 show the limited value rather than nothing.
        {2, 7.0, "line"},
        {5, -3.0, "24dB"},
        {9, nan, "off"},
        {4, 2.0, "0.0"},
        {1, -1.0, "Mid"},
        {0, nan, "Off"},
    };
    // The index and value are streamed so that a failing row can be identified.
    for (const DisplayCase& c : cases)
        EXPECT_EQ(display(c.index, c.value), c.text) << "index " << c.index << " value " << c.value;
}

TEST(ParameterTable, FormatDecimalRoundsHalvesAwayFromZero)
{
    // 1.25f is exact in binary and gives "1.3", and -12.36f gives "-12.4", so both halves and
    // larger fractions round away from zero. -0.04f keeps its sign as "-0.0". 999999 and -99999
    // are the widest values here that still print.
    const std::pair<float, const char*> cases[] = {
        {1.25f, "1.3"},     {1.24f, "1.2"},          {-12.36f, "-12.4"},
        {-12.34f, "-12.3"}, {12.96f, "13.0"},        {0.0f, "0.0"},
        {-0.04f, "-0.0"},   {999999.0f, "999999.0"}, {-99999.0f, "-99999.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decimal(c.first), c.second) << c.first;
}

TEST(ParameterTable, FormatDecimalLeavesUnshowableValuesUnwritten)
{
    // 1e6 and -1e5 are one step past the widest printed values above. Like the non-finite values,
    // they leave the buffer as it was filled.
    for (float v : {1.0e6f, -1.0e5f, 1.0e30f, std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(decimal(v), "untouched") << v;
}

// The buffer has no terminator beforehand, so each expectation also proves that a terminator was
// written inside the given size. For example, "PeakHold" in 4 bytes keeps 3 characters and "-12.4"
// in 3 bytes keeps 2.
TEST(ParameterTable, WritersStayInsideTheGivenSize)
{
    char text[4] = {'x', 'x', 'x', 'x'};
    getParameterName(kParamPeakHold, text, 4);
    EXPECT_STREQ(text, "Pea");
    formatDecimal(-12.36f, text, 3);
    EXPECT_STREQ(text, "-1");
    getParameterDisplay(kParamChannel, 0.75, text, 1);
    EXPECT_STREQ(text, "");
    // A null buffer with size 0 must return without writing anything.
    getParameterName(kParamIn, nullptr, 0); // nothing to write into
}

TEST(ParameterTable, NamesDefaultsFlagsAndSteps)
{
    EXPECT_EQ(name(0), "IN");
    EXPECT_EQ(name(4), "0dB Ref");
    EXPECT_EQ(name(9), "PeakHold");
    EXPECT_EQ(name(29), "Display");
    EXPECT_EQ(name(28), " ");
    EXPECT_EQ(name(76), " ");
    EXPECT_EQ(name(-1), " ");

    // Indices 0..57 have their own defaults (for example 1.0 for IN and 0.0 for 9 through 57).
    // Index 58 and any out-of-range index fall back to 0.5.
    EXPECT_EQ(getParameterDefault(0), 1.0);
    EXPECT_EQ(getParameterDefault(9), 0.0);
    EXPECT_EQ(getParameterDefault(23), 0.0);
    EXPECT_EQ(getParameterDefault(57), 0.0);
    EXPECT_EQ(getParameterDefault(58), 0.5);
    EXPECT_EQ(getParameterDefault(500), 0.5);
    EXPECT_EQ(getParameterDefault(-5), 0.5);

    // The loop runs from two below the range to two past it, so out-of-range indices are also
    // checked for zero flags and zero steps.
    for (int i = -2; i < kParameterCount + 2; ++i)
    {
        // Expected flags by group: 0 and 1 share one value, 2 to 5 and 9 share another, 24 to 57 a
        // third, and every other index has none.
        int flags = 0;
        if (i == 0 || i == 1)
            flags = 0x05;
        else if ((i >= 2 && i <= 5) || i == 9)
            flags = 0x09;
        else if (i >= 24 && i <= 57)
            flags = 0x02;
        EXPECT_EQ(getParameterFlags(i), flags) << i;

        // Index 0 has one step, matching its Off/On texts. Indices 2, 5 and 9 have two, matching
        // their three texts at 0, 0.5 and 1.
        int steps = 0;
        if (i == 0)
            steps = 1;
        else if (i == 2 || i == 3 || i == 5 || i == 9)
            steps = 2;
        EXPECT_EQ(getParameterStepCount(i), steps) << i;
    }
}

} // namespace
