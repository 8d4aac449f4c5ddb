/*
 * Checks the cell readers on good, empty and malformed texts, and counts the errors they log. A
 * LogCapture collects the messages, and its counts add up over a test, so the order of the
 * expectations matters wherever a count is checked. The fixed-point cases sit in one table that
 * runs twice: under the locale the test process starts with and under one with a decimal comma.
 * Expected fixed-point values are written as raw bits where an exact result matters; the raw value
 * is the number times 2^32.
 */
#include "foundation/tables/CellSyntax.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "foundation/tables/TableCell.h"
#include "math/testing/Printers.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// The table, row and column here are only labels for the messages; no such table is loaded.
const CellPlace kPlace("UnitBase", 9, "EquipSkills");

TEST(CellSyntaxTest, IdLists) {
    testing::LogCapture log;
    EXPECT_EQ(CellSyntax::IdList("3001|3002", kPlace), (std::vector<int>{3001, 3002}));
    EXPECT_EQ(CellSyntax::IdList("7", kPlace), (std::vector<int>{7}));
    EXPECT_TRUE(CellSyntax::IdList("", kPlace).empty());
    EXPECT_EQ(log.Count(LogType::Error), 0);
    // Bad parts keep their place as -1 so that parallel lists stay aligned.
    EXPECT_EQ(CellSyntax::IdList("1|x|3|", kPlace), (std::vector<int>{1, -1, 3, -1}));
    // Matches the start of the message, including the place text that CellPlace::Describe builds.
    EXPECT_TRUE(log.Has(LogType::Error,
                        "Table UnitBase row 9 column EquipSkills: part \"x\" of \"1|x|3|\" is no integer"));
    // Two errors: one for "x" and one for the empty part after the last bar.
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

TEST(CellSyntaxTest, TextArraysFollowTheListRule) {
    EXPECT_TRUE(CellSyntax::TextArray("null").empty());
    EXPECT_TRUE(CellSyntax::TextArray("").empty());
    EXPECT_EQ(CellSyntax::TextArray("7"), (std::vector<std::string>{"7"}));
    EXPECT_EQ(CellSyntax::TextArray("1|2||3"), (std::vector<std::string>{"1", "2", "", "3"}));
    testing::LogCapture log;
    EXPECT_EQ(CellSyntax::IntArray("1|2||3", kPlace), (std::vector<int>{1, 2, -1, 3}));
    // Counted before the loop below, whose bad parts also log errors into the same capture.
    EXPECT_EQ(log.Count(LogType::Error), 1);
    // The integer lists take exactly the text lists' parts.
    for (const char* text : {"null", "", "7", "|", "4|", "|5", "8|x|9", " 3 | 4"}) {
        // The expected list is derived from TextArray, so a change to the splitting of only one of
        // the two readers fails here.
        std::vector<int> expected;
        for (const std::string& part : CellSyntax::TextArray(text)) {
            int v = -1;
            expected.push_back(TableCell::ToInt32(part, v) ? v : -1);
        }
        EXPECT_EQ(CellSyntax::IntArray(text, kPlace), expected) << text;
    }
}

TEST(CellSyntaxTest, AttributeLists) {
    testing::LogCapture log;
    using P = std::pair<int, int>;
    EXPECT_EQ(CellSyntax::AttribList("0:1200|3:50", kPlace), (std::vector<P>{{0, 1200}, {3, 50}}));
    // "5" has too few parts and the 7 is surplus; neither counts as an error, as the next line
    // confirms.
    EXPECT_EQ(CellSyntax::AttribList("0:1|5|2:9:7", kPlace), (std::vector<P>{{0, 1}, {2, 9}}));
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(CellSyntax::AttribList("0:1|hp:5|2:x", kPlace), (std::vector<P>{{0, 1}}));
    EXPECT_TRUE(log.Has(LogType::Error, "attribute entry \"hp:5\""));
    // One error for the id "hp" and one for the value "x".
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

TEST(CellSyntaxTest, FloatVectors) {
    testing::LogCapture log;
    const Vector3 one = Vector3::one();
    EXPECT_EQ(CellSyntax::FloatVector("1.5,1.5,1.5", one, kPlace), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(CellSyntax::FloatVector("2,2", one, kPlace), one);
    EXPECT_EQ(CellSyntax::FloatVector("", one, kPlace), one);
    EXPECT_EQ(CellSyntax::FloatVector("1,2,3,4", one, kPlace), one);
    // An empty cell and wrong part counts give the fallback without a message, so the count is
    // still zero.
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(CellSyntax::FloatVector("1,big,3", one, kPlace), one);
    EXPECT_EQ(log.Count(LogType::Error), 1);

    EXPECT_EQ(CellSyntax::LooseVector("1,2", kPlace), Vector3(1, 2, 0));
    EXPECT_EQ(CellSyntax::LooseVector("1,2,3,4", kPlace), Vector3(1, 2, 3));
    EXPECT_EQ(CellSyntax::LooseVector("", kPlace), Vector3(0, 0, 0));
    EXPECT_EQ(CellSyntax::LooseVector("1,?,3", kPlace), Vector3(1, 0, 3));
    // The total includes the earlier "big"; LooseVector added only the one for "?". Missing and
    // surplus components are not reported.
    EXPECT_EQ(log.Count(LogType::Error), 2);

    // 1.5 * 2^32 is 6442450944 and -2 * 2^32 is -8589934592, so both components are exact.
    EXPECT_EQ(CellSyntax::FixedVector("1.5,0,-2", 3, kPlace),
              Vector3d(FInt::FromRaw(6442450944LL), FInt::Zero, FInt::FromRaw(-8589934592LL)));
    EXPECT_EQ(CellSyntax::FixedVector("1.5,0", 3, kPlace), Vector3d());
    EXPECT_EQ(CellSyntax::FixedVector("1,2,3,4", 3, kPlace), Vector3d(1, 2, 3));
    EXPECT_EQ(CellSyntax::FixedVector("1,2,z", 3, kPlace), Vector3d());
    // Only "z" adds an error; the text with two parts gives zero silently.
    EXPECT_EQ(log.Count(LogType::Error), 3);
}

// The battle's positions and parameters: text to a 32-bit float in the C locale, then the float
// conversion of FInt (single precision, fraction cut off); 2^31 and more saturate.
struct FixedCase {
    // `want` is compared only when `ok` is true; refused texts leave it at its default.
    const char* text;
    bool ok;
    FInt want;
};

const std::vector<FixedCase>& FixedCases() {
    static const std::vector<FixedCase> cases = {
        {"12.5", true, FInt::FromRaw(53687091200LL)},
        // Single precision: 0.3f scaled in float arithmetic, not the double 0.3.
        {"0.3", true, FInt::FromFloat(0.3f)},
        {" -101.25 ", true, FInt::FromRaw(-434865438720LL)},
        {"+7", true, FInt(7)},
        {"1e2", true, FInt(100)},
        // The largest float below 2^31 is kept exactly; 2^31 - 1 rounds up to 2^31 as a float.
        {"2147483520", true, FInt::FromRaw(2147483520LL << 32)},
        {"2147483647", true, FInt::MaxValue},
        {"2147483648", true, FInt::MaxValue},
        {"-2147483648", true, FInt::MinValue},
        {"3e9", true, FInt::MaxValue},
        {"-3e9", true, FInt::MinValue},
        // Beyond the float range, and below its smallest magnitude.
        {"1e39", true, FInt::MaxValue},
        {"-1e39", true, FInt::MinValue},
        {"1e-50", true, FInt::Zero},
        {"", false, {}},
        {"abc", false, {}},
        {"12,5", false, {}},
        {"12.5x", false, {}},
        {"0x10", false, {}},
        {"nan", false, {}},
        {"inf", false, {}},
        {"1e999", false, {}},
    };
    return cases;
}

// Starts `out` at -9, a value that is no expected result in the table, so a refused text that
// still wrote to `out` would be noticed. `where` names the locale in failure messages.
void ExpectFixedCases(const std::string& where) {
    for (const FixedCase& c : FixedCases()) {
        FInt out = FInt(-9);
        EXPECT_EQ(CellSyntax::ToFixed(c.text, out), c.ok) << where << " \"" << c.text << "\"";
        EXPECT_EQ(out, c.ok ? c.want : FInt(-9)) << where << " \"" << c.text << "\"";
    }
}

TEST(CellSyntaxTest, PositionAndParameterNumbersFollowTheFixedPointRule) {
    ExpectFixedCases("C locale");
    // Shows that the two conversions differ for 0.3, so the 0.3 case really tells single from
    // double precision.
    EXPECT_NE(FInt::FromFloat(0.3f), FInt::FromDouble(0.3));
    // A position reads each part by the same rule.
    testing::LogCapture log;
    // The blanks around 3e9 are accepted, and values that saturate are not bad parts, so no error
    // is logged.
    EXPECT_EQ(CellSyntax::FixedVector("0.3, 3e9 ,-1e39", 3, kPlace),
              Vector3d(FInt::FromFloat(0.3f), FInt::MaxValue, FInt::MinValue));
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// A process locale whose decimal separator is a comma reads the same bits.
TEST(CellSyntaxTest, PositionAndParameterNumbersIgnoreTheProcessLocale) {
    // Restores the process-wide locale when the test ends, also after a skip or a failed
    // assertion. The name is copied into a string because a later setlocale call may overwrite the
    // returned buffer.
    struct Restore {
        std::string name = std::setlocale(LC_ALL, nullptr);
        ~Restore() { std::setlocale(LC_ALL, name.c_str()); }
    } restore;
    const char* chosen = nullptr;
    // Locale names vary between systems, so the first one that can be set is used.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_ALL, name) != nullptr) {
            chosen = name;
            break;
        }
    if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed (de_DE, fr_FR)";
    // Stops the test if the chosen locale does not use a comma, since the cases would then prove
    // nothing new.
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    ExpectFixedCases(chosen);
    testing::LogCapture log;
    // The commas here separate components even though the locale also uses them as the decimal
    // sign.
    EXPECT_EQ(CellSyntax::FixedVector("101.5,0,53.25", 3, kPlace),
              Vector3d(FInt::FromFloat(101.5f), FInt::Zero, FInt::FromFloat(53.25f)));
}

}  // namespace
}  // namespace naval
