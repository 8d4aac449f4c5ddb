// The text form of the skill and search records: the stage rows read it back.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/actions/skills/SkillRecordText.h"
#include "foundation/tables/SkillStage.h"

namespace naval {
namespace {

// Writes each record to text, lets the row parse it, then writes the parsed record again. The two
// texts can only match if writer and reader agree on the names and the values survive both ways.
TEST(SkillRecordTextTest, TheStageRowsReadTheTextBack) {
    const SkillReleaseInfo release{3, 1050, 1, 60, 225, 1050, 450};
    const SkillLinkInfo link{2, 30, 1500};
    const SkillConsumeInfo consume{1, 40};
    TargetInfo target;
    target.Camp = 5;
    target.Type = 3;
    target.Min = 1;
    target.Max = 4;
    target.IncludeSelf = 1;
    target.Order = {2, 1};
    target.IsUnit = 0;

    SkillStage row;
    row.ReleaseInfo = ToString(release);
    row.LinkInfo = ToString(link);
    row.ConsumeInfo = ToString(consume);
    row.TargetInfo = ToString(target);
    // Every member differs from its default, so a name the row does not know would show.
    EXPECT_EQ(ToString(row.ReleaseData()), row.ReleaseInfo);
    EXPECT_EQ(ToString(row.LinkData()), row.LinkInfo);
    EXPECT_EQ(ToString(row.ConsumeData()), row.ConsumeInfo);
    EXPECT_EQ(ToString(row.TargetData()), row.TargetInfo);
    // The round trip would still pass if writer and reader renamed a key together, so this literal
    // pins the names, their order and the compact spacing.
    EXPECT_EQ(row.LinkInfo, R"({"Type":2,"StartCheckTimePoint":30,"CheckTime":1500})");
}

// Reads the output through a JSON parser, so this test checks names and values but not the order
// of members.
TEST(SkillRecordTextTest, TheSearchRecordsWriteEveryField) {
    SelfInfo self;
    self.Own = WarRoleOwn::BlueTeam;
    self.Camp = UnitCamp::EnemyTeam;
    self.RoleIndex = 7;
    self.TransData.Pos = {FInt(3) / FInt(2), FInt(-2)};
    self.TransData.Orientation = FInt(45);
    self.TransData.Radiu = FInt(6);
    const nlohmann::json s = nlohmann::json::parse(ToString(self));
    // Enums are written as their numeric values, not as names.
    EXPECT_EQ(s.at("Own"), 1);
    EXPECT_EQ(s.at("Camp"), 2);
    EXPECT_EQ(s.at("RoleIndex"), 7);
    EXPECT_EQ(s.at("TransData").at("Pos"), nlohmann::json::parse("[1.5,-2.0]"));
    EXPECT_EQ(s.at("TransData").at("Orientation"), 45.0);
    EXPECT_EQ(s.at("TransData").at("Radiu"), 6.0);

    RangeModeInfo area;
    area.RangeMode = 1;
    area.Radiu = 450;
    area.OutOwner = 1;
    area.OffsetPosZ = -30;
    const nlohmann::json a = nlohmann::json::parse(ToString(area));
    // The count covers the members left at their defaults: leaving one out of the text would fail
    // here although no check below names it.
    EXPECT_EQ(a.size(), 11u);
    EXPECT_EQ(a.at("RangeMode"), 1);
    EXPECT_EQ(a.at("Radiu"), 450);
    EXPECT_EQ(a.at("OutOwner"), 1);
    EXPECT_EQ(a.at("OffsetPosZ"), -30);
}

}  // namespace
}  // namespace naval
