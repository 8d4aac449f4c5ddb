/*
 * Pins down which cell texts each TableCell conversion accepts and which value comes out, mostly
 * through tables of cases run in a loop that prints the cell on a failure. Many cases sit where
 * the digits-only shortcut hands over to the general number path, since both must agree. Others
 * check that a refused cell leaves the earlier value standing.
 */
#include "foundation/tables/TableCell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <locale>

namespace naval {
namespace {

// The shortcut takes at most nine digits, so 999999999 goes through it while 1000000000 and
// 00000000012 fall to the general path. The endings / and : are the ASCII neighbours of the
// digits: less '0', the first wraps to a huge unsigned number and the second gives 10, so both
// fail the d > 9 test.
TEST(TableCellTest, Int32AcceptsDecimalsWithSignAndBlanks) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"42", true, 42},
        {"-7", true, -7},
        {"+9", true, 9},
        {" 12 ", true, 12},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"12a", false, 0},
        {"", false, 0},
        {"1.5", false, 0},
        {"+-1", false, 0},
        {"-", false, 0},
        {"0x10", false, 0},
        {"1 2", false, 0},
        {"007", true, 7},
        {"-0", true, 0},
        {"999999999", true, 999999999},
        {"-999999999", true, -999999999},
        {"1000000000", true, 1000000000},
        {"-1000000000", true, -1000000000},
        {"00000000012", true, 12},
        {"-2147483649", false, 0},
        {"99999999999", false, 0},
        {" -5", true, -5},
        {"5\t", true, 5},
        {"1-2", false, 0},
        {"-+1", false, 0},
        {"--1", false, 0},
        {"12/", false, 0},
        {"1:", false, 0},
        {"\xd9\xa3", false, 0},
    };
    for (const auto& c : cases) {
        int v = 0;
        EXPECT_EQ(TableCell::ToInt32(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(TableCellTest, UInt8RangeIsZeroTo255) {
    std::uint8_t v = 0;
    EXPECT_TRUE(TableCell::ToUInt8("255", v));
    EXPECT_EQ(v, 255);
    EXPECT_FALSE(TableCell::ToUInt8("256", v));
    EXPECT_FALSE(TableCell::ToUInt8("-1", v));
    // Still the 255 of the first call: the two refused cells wrote nothing.
    EXPECT_EQ(v, 255);
}

TEST(TableCellTest, FloatsAreFiniteDecimalNumbers) {
    float f = 0;
    EXPECT_TRUE(TableCell::ToFloat("1.5", f));
    EXPECT_EQ(f, 1.5f);
    EXPECT_TRUE(TableCell::ToFloat("-2e3", f));
    EXPECT_EQ(f, -2000.0f);
    EXPECT_TRUE(TableCell::ToFloat(".25", f));
    EXPECT_EQ(f, 0.25f);
    for (const char* bad : {"1,5", "nan", "inf", "1e50", "abc", "", "1/", "7:"})
        EXPECT_FALSE(TableCell::ToFloat(bad, f)) << bad;
    // Whole numbers, the common cell, read as any other: the sign of a zero kept, the nearest
    // float taken where the digits are more than a float holds.
    const struct {
        // "-0" must miss the integer shortcut, as an int has no negative zero. "16777217" is 2^24
        // + 1, halfway between two floats, and rounds to the even one, 16777216.
        const char* text;
        float value;
    } whole[] = {{"0", 0.0f},
                 {"-0", -0.0f},
                 {"007", 7.0f},
                 {"1234567", 1234567.0f},
                 {"16777217", 16777216.0f},
                 {"123456789", 123456792.0f},
                 {"-42", -42.0f},
                 {" 3", 3.0f}};
    for (const auto& c : whole) {
        f = 99.0f;
        ASSERT_TRUE(TableCell::ToFloat(c.text, f)) << c.text;
        EXPECT_EQ(f, c.value) << c.text;
        // 0.0f and -0.0f compare equal, so the sign needs its own check.
        EXPECT_EQ(std::signbit(f), std::signbit(c.value)) << c.text;
    }
    double d = 0;
    EXPECT_TRUE(TableCell::ToDouble("0.1", d));
    EXPECT_EQ(d, 0.1);
}

TEST(TableCellTest, FIntReadsAsDoubleThenConverts) {
    FInt v;
    ASSERT_TRUE(TableCell::ToFInt("0.5", v));
    // The raw value counts steps of 1/2^32: 0.5 gives 2^31, and -1.5 gives -1.5 * 2^32 =
    // -6442450944.
    EXPECT_EQ(v.RawValue(), 2147483648LL);
    ASSERT_TRUE(TableCell::ToFInt("-1.5", v));
    EXPECT_EQ(v.RawValue(), -6442450944LL);
    ASSERT_TRUE(TableCell::ToFInt("1200", v));
    EXPECT_EQ(v, FInt(1200));
    // Beyond the 31 whole bits the value cannot be held: rejected, not saturated.
    EXPECT_FALSE(TableCell::ToFInt("3000000000", v));
    EXPECT_EQ(v, FInt(1200));
}

// Numbers never depend on the process locale (a decimal comma locale here).
TEST(TableCellTest, NumbersIgnoreTheGlobalLocale) {
    struct CommaPunct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The new locale owns the facet and deletes it, so no delete is needed here.
    const std::locale old = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    float f = 0;
    FInt v;
    // EXPECT, not ASSERT, until the old locale is back: a failed ASSERT would return early and
    // leave the comma locale to later tests.
    EXPECT_TRUE(TableCell::ToFloat("2.5", f));
    EXPECT_FALSE(TableCell::ToFloat("2,5", f));
    EXPECT_TRUE(TableCell::ToFInt("0.5", v));
    std::locale::global(old);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(v.RawValue(), 2147483648LL);
}

TEST(TableCellTest, Flags) {
    for (const char* t : {"True", "TRUE", "true", "1", "yes", "是"}) EXPECT_TRUE(TableCell::ToFlag(t)) << t;
    for (const char* f : {"False", "false", "FALSE", "0", "否"}) EXPECT_FALSE(TableCell::ToFlag(f)) << f;
}

TEST(TableCellTest, TextEscapesAndQuotes) {
    // Doubled quotes shrink before the enclosing pair is looked for: "a""b" becomes "a"b" and then
    // a"b. A cell of four quotes shrinks to two, which is below three characters, so that pair
    // stays.
    struct Case {
        const char* cell;
        const char* text;
    } cases[] = {
        {"a\\nb", "a\nb"},  {"\"x\"", "x"},   {"\"\"", "\""},       {"\"a\"\"b\"", "a\"b"},
        {"plain", "plain"}, {"\"ab", "\"ab"}, {"\"\"\"\"", "\"\""}, {"中文\\n", "中文\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TableCell::ToText(c.cell), c.text) << c.cell;
        // Assigned over a text that was there: nothing of it stays.
        std::string into = "an earlier, longer text than any case";
        TableCell::AssignText(into, c.cell);
        EXPECT_EQ(into, c.text) << c.cell;
    }
}

}  // namespace
}  // namespace naval
