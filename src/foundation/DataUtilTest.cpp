/*
 * Checks the DataUtil helpers for angles, bar lists, hex and MD5 text, and role names. The name
 * test replaces the static row hook as it goes and ends with it empty.
 */
#include "foundation/DataUtil.h"

#include <gtest/gtest.h>

#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

TEST(DataUtilTest, AngleOfTheMainDirections) {
    EXPECT_EQ(DataUtil::GetAngle(0, 0, 1, 0), 0.0);
    EXPECT_NEAR(DataUtil::GetAngle(0, 0, 0, 1), 90.0, 1e-5);
    // Compared exactly, as this direction has its own return; the slanted ones pass through float
    // arithmetic and need a tolerance.
    EXPECT_EQ(DataUtil::GetAngle(0, 0, -1, 0), 180.0);
    EXPECT_NEAR(DataUtil::GetAngle(0, 0, 0, -1), 270.0, 1e-5);
    EXPECT_NEAR(DataUtil::GetAngle(0, 0, 1, -1), 315.0, 1e-4);
    // Neither point is the origin: the difference is (-1, 1), hence 135.
    EXPECT_NEAR(DataUtil::GetAngle(2, 2, 1, 3), 135.0, 1e-4);
}

TEST(DataUtilTest, SplitsBarLists) {
    struct Case {
        const char* text;
        std::vector<std::string> parts;
    };
    for (const Case& c : {Case{"null", {}}, Case{"", {}}, Case{"7", {"7"}},
                          Case{"1|2||3", {"1", "2", "", "3"}}, Case{"a|", {"a", ""}}}) {
        // The old element shows that the output is replaced, not appended to.
        std::vector<std::string> out{"stale"};
        DataUtil::SetArray(c.text, out);
        EXPECT_EQ(out, c.parts) << c.text;
    }
    std::vector<int> ints;
    EXPECT_TRUE(DataUtil::SetArray("4|-5|+6", ints));
    EXPECT_EQ(ints, (std::vector<int>{4, -5, 6}));
    testing::LogCapture log;
    EXPECT_FALSE(DataUtil::SetArray("1||3", ints));
    // The vector still held three numbers from the call above, so the failure must have cleared
    // it.
    EXPECT_TRUE(ints.empty());
    EXPECT_TRUE(log.Has(LogType::Error, "\"\" in \"1||3\" is not an integer"));
}

TEST(DataUtilTest, HexAndMd5) {
    EXPECT_EQ(DataUtil::Data2String({0x00, 0xAB, 0x7f}, '-'), "00-AB-7F-");
    EXPECT_EQ(DataUtil::GetMD5("", ':'), "D4:1D:8C:D9:8F:00:B2:04:E9:80:09:98:EC:F8:42:7E:");
    // Twelve characters are the first four bytes, each with its separator.
    EXPECT_EQ(DataUtil::GetMD5("abc", ' ').substr(0, 12), "90 01 50 98 ");
}

TEST(DataUtilTest, NameTakesTheOnlySurnameAndAnyForename) {
    testing::LogCapture log;
    DataUtil::SetRoleNameRows([] { return std::vector<RoleNameRow>{{"", "甲"}, {"李", "乙"}, {"", "丙"}}; });
    std::mt19937 random(7);
    for (int i = 0; i < 20; ++i) {
        const std::string name = DataUtil::CreateName(random);
        // The surname takes three bytes in UTF-8, so this compares one whole character.
        EXPECT_EQ(name.substr(0, 3), "李") << name;
        EXPECT_TRUE(name == "李甲" || name == "李乙" || name == "李丙") << name;
    }
    // Without any surname the name is just a forename instead of a draw that never ends.
    DataUtil::SetRoleNameRows([] { return std::vector<RoleNameRow>{{"", "甲"}}; });
    EXPECT_EQ(DataUtil::CreateName(random), "甲");
    // An empty function counts as no rows, so the name is empty and an error is logged.
    DataUtil::SetRoleNameRows({});
    EXPECT_EQ(DataUtil::CreateName(random), "");
    EXPECT_TRUE(log.Has(LogType::Error, "no rows"));
}

}  // namespace
}  // namespace naval
