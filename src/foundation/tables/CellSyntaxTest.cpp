#include "foundation/tables/CellSyntax.h"

#include <gtest/gtest.h>

#include "math/testing/Printers.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

const CellPlace kPlace("UnitBase", 9, "EquipSkills");

TEST(CellSyntaxTest, IdLists) {
    testing::LogCapture log;
    EXPECT_EQ(CellSyntax::IdList("3001|3002", kPlace), (std::vector<int>{3001, 3002}));
    EXPECT_EQ(CellSyntax::IdList("7", kPlace), (std::vector<int>{7}));
    EXPECT_TRUE(CellSyntax::IdList("", kPlace).empty());
    EXPECT_EQ(log.Count(LogType::Error), 0);
    // Bad parts keep their place as -1 so that parallel lists stay aligned.
    EXPECT_EQ(CellSyntax::IdList("1|x|3|", kPlace), (std::vector<int>{1, -1, 3, -1}));
    EXPECT_TRUE(log.Has(LogType::Error,
                        "Table UnitBase row 9 column EquipSkills: part \"x\" of \"1|x|3|\" is no integer"));
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

TEST(CellSyntaxTest, TextArraysFollowTheListRule) {
    EXPECT_TRUE(CellSyntax::TextArray("null").empty());
    EXPECT_TRUE(CellSyntax::TextArray("").empty());
    EXPECT_EQ(CellSyntax::TextArray("7"), (std::vector<std::string>{"7"}));
    EXPECT_EQ(CellSyntax::TextArray("1|2||3"), (std::vector<std::string>{"1", "2", "", "3"}));
    testing::LogCapture log;
    EXPECT_EQ(CellSyntax::IntArray("1|2||3", kPlace), (std::vector<int>{1, 2, -1, 3}));
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST(CellSyntaxTest, AttributeLists) {
    testing::LogCapture log;
    using P = std::pair<int, int>;
    EXPECT_EQ(CellSyntax::AttribList("0:1200|3:50", kPlace), (std::vector<P>{{0, 1200}, {3, 50}}));
    EXPECT_EQ(CellSyntax::AttribList("0:1|5|2:9:7", kPlace), (std::vector<P>{{0, 1}, {2, 9}}));
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(CellSyntax::AttribList("0:1|hp:5|2:x", kPlace), (std::vector<P>{{0, 1}}));
    EXPECT_TRUE(log.Has(LogType::Error, "attribute entry \"hp:5\""));
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

TEST(CellSyntaxTest, FloatVectors) {
    testing::LogCapture log;
    const Vector3 one = Vector3::one();
    EXPECT_EQ(CellSyntax::FloatVector("1.5,1.5,1.5", one, kPlace), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(CellSyntax::FloatVector("2,2", one, kPlace), one);
    EXPECT_EQ(CellSyntax::FloatVector("", one, kPlace), one);
    EXPECT_EQ(CellSyntax::FloatVector("1,2,3,4", one, kPlace), one);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(CellSyntax::FloatVector("1,big,3", one, kPlace), one);
    EXPECT_EQ(log.Count(LogType::Error), 1);

    EXPECT_EQ(CellSyntax::LooseVector("1,2", kPlace), Vector3(1, 2, 0));
    EXPECT_EQ(CellSyntax::LooseVector("1,2,3,4", kPlace), Vector3(1, 2, 3));
    EXPECT_EQ(CellSyntax::LooseVector("", kPlace), Vector3(0, 0, 0));
    EXPECT_EQ(CellSyntax::LooseVector("1,?,3", kPlace), Vector3(1, 0, 3));
    EXPECT_EQ(log.Count(LogType::Error), 2);

    EXPECT_EQ(CellSyntax::FixedVector("1.5,0,-2", 3, kPlace),
              Vector3d(FInt::FromRaw(6442450944LL), FInt::Zero, FInt::FromRaw(-8589934592LL)));
    EXPECT_EQ(CellSyntax::FixedVector("1.5,0", 3, kPlace), Vector3d());
    EXPECT_EQ(CellSyntax::FixedVector("1,2,3,4", 3, kPlace), Vector3d(1, 2, 3));
    EXPECT_EQ(CellSyntax::FixedVector("1,2,z", 3, kPlace), Vector3d());
    EXPECT_EQ(log.Count(LogType::Error), 3);
}

}  // namespace
}  // namespace naval
