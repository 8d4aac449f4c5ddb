#include "foundation/tables/TableCell.h"

#include <gtest/gtest.h>

#include <locale>

namespace naval {
namespace {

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
    for (const char* bad : {"1,5", "nan", "inf", "1e50", "abc", ""})
        EXPECT_FALSE(TableCell::ToFloat(bad, f)) << bad;
    double d = 0;
    EXPECT_TRUE(TableCell::ToDouble("0.1", d));
    EXPECT_EQ(d, 0.1);
}

TEST(TableCellTest, FIntReadsAsDoubleThenConverts) {
    FInt v;
    ASSERT_TRUE(TableCell::ToFInt("0.5", v));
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
    const std::locale old = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    float f = 0;
    FInt v;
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
