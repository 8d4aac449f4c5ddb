// Operations that the row classes add to their columns.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "foundation/tables/Building.h"
#include "foundation/tables/FormationTableItem.h"
#include "foundation/tables/FullAttribute.h"
#include "foundation/tables/ItemBaseConfig.h"
#include "foundation/tables/MapInfoTable.h"
#include "foundation/tables/ModelTableItem.h"
#include "foundation/tables/MonsterRefreshTableItem.h"
#include "foundation/tables/NoviceGuideItem.h"
#include "foundation/tables/OccupyFunctionTableItem.h"
#include "foundation/tables/RoleNameTableItem.h"
#include "foundation/tables/ShakeItem.h"
#include "foundation/tables/SkillBase.h"
#include "foundation/tables/UnitBase.h"
#include "foundation/tables/UnitSkill.h"
#include "foundation/tables/WarLevelItem.h"
#include "foundation/tables/WildMonsterTableItem.h"
#include "foundation/tables/testing/TableText.h"
#include "math/testing/Printers.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// A scale needs three parts: both "2,2" and an empty cell fall back to one on each axis instead of
// a partly filled vector.
TEST(RowOperationsTest, ModelScale) {
    ModelTableItem m;
    m.Model_Scale = "1.5,1.5,1.5";
    EXPECT_EQ(m.Scale(), Vector3(1.5f, 1.5f, 1.5f));
    m.Model_Scale = "2,2";
    EXPECT_EQ(m.Scale(), Vector3::one());
    m.Model_Scale = "";
    EXPECT_EQ(m.Scale(), Vector3::one());
}

// The id lists a role's creation looks up are read from their cells once: a bad part is told once
// however often the list is asked for, and a cell given new text is read anew.
TEST(RowOperationsTest, IdListCellsAreReadOnceUntilTheirTextChanges) {
    testing::LogCapture log;
    UnitSkill unit;
    unit.ActiveSkill = "3001|x|3003";
    unit.PassiveSkill = "4001";
    SkillBase skill;
    skill.StageID = "11|12";
    const struct {
        const char* what;
        std::function<std::vector<int>()> ids;
        std::function<void()> rewrite;
        std::vector<int> before, after;
    } cases[] = {
        {"active", [&] { return unit.ActiveSkillIds(); }, [&] { unit.ActiveSkill = "3002"; }, {3001, -1, 3003}, {3002}},
        {"passive", [&] { return unit.PassiveSkillIds(); }, [&] { unit.PassiveSkill = ""; }, {4001}, {}},
        {"stages", [&] { return skill.StageIds(); }, [&] { skill.StageID = "7"; }, {11, 12}, {7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.ids(), c.before);
        // Taken after the first read, so the comparison below shows that the second read added no
        // message, whatever number the first one logged.
        const std::size_t told = log.Messages().size();
        EXPECT_EQ(c.ids(), c.before);
        EXPECT_EQ(log.Messages().size(), told);
        // Replaces the cell text behind the kept list. The next read must notice the change, also
        // when the new text is empty, as for the passive list.
        c.rewrite();
        EXPECT_EQ(c.ids(), c.after);
    }
    // Either severity will do; what counts is that the bad part "x" was reported with the table's
    // name.
    EXPECT_TRUE(log.Has(LogType::Warning, "UnitSkill") || log.Has(LogType::Error, "UnitSkill"));
}

// The cells a role's creation reads are read as their table loads (Derive): a bad part is told
// then, and the creation's read after it finds the kept value and tells nothing.
TEST(RowOperationsTest, CellsARoleCreationReadsAreReadAsTheTableLoads) {
    ModelTableItem model;
    model.Model_Scale = "2,x,2";
    UnitSkill unit;
    unit.ActiveSkill = "3001|x";
    unit.PassiveSkill = "4001|y";
    SkillBase skill;
    skill.StageID = "11|z";
    const struct {
        const char* what;
        std::function<void()> derive;
        std::function<void()> read;
        std::size_t told;
    } cases[] = {
        {"model scale", [&] { model.Derive(); }, [&] { (void)model.Scale(); }, 1},
        {"unit skills", [&] { unit.Derive(); }, [&] {
             (void)unit.ActiveSkillIds();
             (void)unit.PassiveSkillIds();
         }, 2},
        {"skill stages", [&] { skill.Derive(); }, [&] { (void)skill.StageIds(); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps the counts apart. The unit row expects 2 messages
        // because both of its cells hold one bad part.
        testing::LogCapture log;
        c.derive();
        EXPECT_EQ(log.Messages().size(), c.told);
        c.read();
        EXPECT_EQ(log.Messages().size(), c.told);
    }
}

// Growth counts from level 1: attribute 0 at level 3 is 1200 + 100 * 2 = 1400, and attribute 5,
// which has only growth, is 10 * 2 = 20. Level 0 gives the bare base values, so attribute 5 is
// missing there altogether.
TEST(RowOperationsTest, AttributeSetAtLevel) {
    FullAttribute a;
    a.AttribValue = "0:1200|3:50";
    a.AttribValueIncrease = "0:100|5:10";
    const auto v = a.ValuesAt(3);
    EXPECT_EQ(v.at(0), FInt(1400));
    EXPECT_EQ(v.at(3), FInt(50));
    EXPECT_EQ(v.at(5), FInt(20));
    EXPECT_EQ(a.ValuesAt(0).at(0), FInt(1200));
    EXPECT_EQ(a.ValuesAt(0).count(5), 0u);
    EXPECT_TRUE(a.PercentsAt(3).empty());
}

// Blanks around the list cell do not disturb its first and last id. Type 5 reads as a port, which
// counts as a structure.
TEST(RowOperationsTest, UnitLists) {
    UnitBase u;
    u.DefaultItems = " 5001|5002 ";
    u.EquipSkills = "8000|8001";
    u.Type = 5;
    EXPECT_EQ(u.DefaultItemIds(), (std::vector<int>{5001, 5002}));
    EXPECT_EQ(u.EquipSkillIds(), (std::vector<int>{8000, 8001}));
    EXPECT_EQ(u.SubType(), UnitSubType::Port);
    EXPECT_TRUE(u.IsStructure());
}

// The text "null" and an empty cell both mean an empty list. The parsed lists follow the cells
// only when Derive runs, so it is called after TB_SkillIDs changes.
TEST(RowOperationsTest, ItemListsAndKinds) {
    testing::LogCapture log;
    ItemBaseConfig item;
    item.TB_SkillIDs = "null";
    item.TB_PartEquip = "5001|5002";
    item.TB_FinishedEquip = "";
    item.TB_Type = "Sail";
    EXPECT_TRUE(item.SkillIds().empty());
    EXPECT_TRUE(item.FinishedEquipIds().empty());
    EXPECT_EQ(item.PartEquipIds(), (std::vector<int>{5001, 5002}));
    // What a battle reads: the lists as parsed once at load.
    item.TB_SkillIDs = "9001|9002";
    item.Derive();
    EXPECT_EQ(item.SkillList(), item.SkillIds());
    EXPECT_EQ(item.SkillList(), (std::vector<int>{9001, 9002}));
    EXPECT_EQ(item.PartEquipList(), item.PartEquipIds());
    EXPECT_TRUE(item.FinishedEquipList().empty());
    ItemType_Enum kind{};
    EXPECT_TRUE(item.ItemType(kind));
    EXPECT_EQ(kind, ItemType_Enum::Sail);
    // An unknown kind name makes the call return false and logs an error that quotes the name.
    item.TB_Type = "Rudder";
    EXPECT_FALSE(item.ItemType(kind));
    EXPECT_TRUE(log.Has(LogType::Error, "\"Rudder\" names no item kind"));
}

// Empty text gives a null list without an error, while broken JSON gives null and one error. Keys
// that a step leaves out keep their defaults: the second step sets only Use and still has a
// Duration of 0.2.
TEST(RowOperationsTest, ShakeSteps) {
    testing::LogCapture log;
    ShakeItem empty;
    EXPECT_EQ(empty.AnimList(), nullptr);
    ShakeItem s;
    s.ShakeInfo = R"([{"ShakeType":1,"Duration":0.5,"ToV3":{"x":1,"y":2,"z":0.5},"Ease":6},{"Use":false}])";
    const auto* steps = s.AnimList();
    ASSERT_NE(steps, nullptr);
    ASSERT_EQ(steps->size(), 2u);
    EXPECT_EQ((*steps)[0].ShakeType, ShakeType::角度);
    EXPECT_EQ((*steps)[0].Duration, 0.5f);
    EXPECT_EQ((*steps)[0].ToV3.z, 0.5f);
    EXPECT_EQ((*steps)[0].Ease, 6);
    EXPECT_EQ((*steps)[0].Vibrato, 45);
    EXPECT_FALSE((*steps)[1].Use);
    EXPECT_EQ((*steps)[1].Duration, 0.2f);
    EXPECT_EQ((*steps)[1].From, 20);
    EXPECT_EQ((*steps)[1].Randomness, 90);
    // The same pointer comes back, so the steps were not parsed into a new list.
    EXPECT_EQ(s.AnimList(), steps);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    ShakeItem bad;
    bad.ShakeInfo = "[{";
    EXPECT_EQ(bad.AnimList(), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

// Missing parts read as 0 and parts after the third are ignored. A position that is not zero is
// kept after its first read, which is why the later text "9,9,9" has no effect on Pos.
TEST(RowOperationsTest, BuildingVectors) {
    Building b;
    b.PosStr = "1,2";
    b.EulerStr = "0,0,0";
    EXPECT_EQ(b.Pos(), Vector3(1, 2, 0));
    EXPECT_EQ(b.ToVector3("1,2,3,4"), Vector3(1, 2, 3));
    EXPECT_EQ(b.ToVector3(""), Vector3(0, 0, 0));
    // A zero vector is no cache: the text is read again on every request.
    EXPECT_EQ(b.Euler(), Vector3::zero());
    b.EulerStr = "0,90,0";
    EXPECT_EQ(b.Euler(), Vector3(0, 90, 0));
    b.PosStr = "9,9,9";
    EXPECT_EQ(b.Pos(), Vector3(1, 2, 0));
}

// Raw fixed-point values carry 32 fraction bits: 1.5 * 4294967296 = 6442450944. An offset with two
// parts, an unset one and an index out of range all give the zero vector.
TEST(RowOperationsTest, FormationOffsets) {
    FormationTableItem f;
    f.Formation_Pos2 = "1.5,0,-2";
    f.Formation_Pos3 = "1,2";
    EXPECT_EQ(f.GetPos(2), Vector3d(FInt::FromRaw(6442450944LL), FInt::Zero, FInt::FromRaw(-8589934592LL)));
    EXPECT_EQ(f.GetPos(3), Vector3d());
    EXPECT_EQ(f.GetPos(9), Vector3d());
    EXPECT_EQ(f.GetPos(0), Vector3d());
    // What a battle reads: the offsets as parsed once, the same for every index in and out of range.
    f.Derive();
    for (int i = -1; i <= 10; ++i) EXPECT_EQ(f.Offset(i), f.GetPos(i)) << i;
}

// Vector3::one() stands for no usable position: a cell with two parts, an empty cell and the
// neutral side all return it.
TEST(RowOperationsTest, GameOverCameraPositions) {
    WarLevelItem w;
    w.WarLevel_RedPos = "10,20,30";
    w.WarLevel_BluePos = "10,20";
    EXPECT_EQ(w.GetGameOverPos(WarRoleOwn::RedTeam), Vector3(10, 20, 30));
    EXPECT_EQ(w.GetGameOverPos(WarRoleOwn::BlueTeam), Vector3::one());
    EXPECT_EQ(w.GetGameOverPos(WarRoleOwn::Neutral), Vector3::one());
    w.WarLevel_RedPos = "";
    EXPECT_EQ(w.GetGameOverPos(WarRoleOwn::RedTeam), Vector3::one());
}

TEST(RowOperationsTest, WarLevelAdvanceAndTerrain) {
    testing::LogCapture log;
    WarLevelItem w;
    // The last two entries are malformed in different ways. Each is dropped with one error, and
    // the good entries keep their order.
    w.WarLevel_AdvanceInfo = "1001[3]|1002[2]|oops|7[x]";
    EXPECT_EQ(w.AdvanceList(), (std::vector<std::pair<int, int>>{{1001, 3}, {1002, 2}}));
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_EQ(w.MinimapTerrainSize(), Vector3(257, 1, 160));
    w.WarLevel_TerrainSize = "256_160";
    w.WarLevel_TerrainScale = "0.5:2";
    // Size times scale on each axis: 256 * 0.5 = 128 and 160 * 2 = 320. Without both cells the
    // fixed default above applies.
    EXPECT_EQ(w.MinimapTerrainSize(), Vector3(128, 1, 320));
}

// Parameter 5 is unset and gives nothing for either type, unlike a tutorial parameter. "12x" is no
// integer but still valid as text, and 2.5 * 4294967296 gives the raw value 10737418240.
TEST(RowOperationsTest, CapturePointParameters) {
    OccupyFunctionTableItem f;
    f.Function_Parameter1 = "12";
    f.Function_Parameter2 = "12x";
    f.Function_Parameter3 = "2.5";
    f.Function_Parameter4 = "否";
    EXPECT_EQ(f.GetParam<int>(1), 12);
    EXPECT_EQ(f.GetParam<int>(2), std::nullopt);
    EXPECT_EQ(f.GetParam<int>(5), std::nullopt);
    EXPECT_EQ(f.GetParam<FInt>(3), FInt::FromRaw(10737418240LL));
    EXPECT_EQ(f.GetParam<std::string>(2), "12x");
    EXPECT_EQ(f.GetParam<bool>(4), false);
    EXPECT_EQ(f.GetParam<bool>(5), std::nullopt);
    EXPECT_EQ(f.GetParam(6), "");
}

// Empty and malformed numbers differ here: the unset parameter 1 reads as -1, raw -4294967296 in
// fixed point, while "12x" gives no value at all. Number 7 reaches Guide_Param_other and 8 lies
// past the end.
TEST(RowOperationsTest, GuideParameters) {
    NoviceGuideItem g;
    g.Guide_Param_2 = "12x";
    g.Guide_Param_other = "7";
    EXPECT_EQ(g.GetParam<int>(1), -1);
    EXPECT_EQ(g.GetParam<FInt>(1)->RawValue(), -4294967296LL);
    EXPECT_EQ(g.GetParam<float>(1), -1.0f);
    EXPECT_EQ(g.GetParam<int>(2), std::nullopt);
    EXPECT_EQ(g.GetParam<int>(7), 7);
    EXPECT_EQ(g.GetParam<std::string>(1), "");
    EXPECT_EQ(g.GetParam<bool>(1), true);
    EXPECT_EQ(g.GetParam(8), "");
}

TEST(RowOperationsTest, MonsterSpotsMatchWholeUnitIds) {
    WildMonsterTableItem spot;
    spot.Monster_RoleID = "1001|2002";
    EXPECT_TRUE(spot.HoldsRole(1001));
    EXPECT_TRUE(spot.HoldsRole(2002));
    // 100 is a prefix of 1001, so a plain text search would wrongly find it.
    EXPECT_FALSE(spot.HoldsRole(100));
    EXPECT_FALSE(spot.HoldsRole(200));
    EXPECT_FALSE(spot.HoldsRole(1));
    spot.Monster_RoleID = "";
    // An empty cell holds no unit, not even id 0.
    EXPECT_FALSE(spot.HoldsRole(0));
}

TEST(RowOperationsTest, MonsterRefreshLists) {
    MonsterRefreshTableItem r;
    // The empty braces must give an empty list and not vanish, since each group is matched by
    // position with the other lists of the row.
    r.Refresh_RoleIdList = "{1003,1004}|{1005}|{}";
    r.Refresh_TimeNode = "0|60000|-1";
    EXPECT_EQ(r.RoleIdLists(), (std::vector<std::vector<int>>{{1003, 1004}, {1005}, {}}));
    EXPECT_EQ(r.TimeNodeList(), (std::vector<int>{0, 60000, -1}));
}

// The index needs "-" between its numbers and the position needs parentheses. Each rejected text
// returns false and logs one error, hence the 2 at the end.
TEST(RowOperationsTest, MapCellTexts) {
    testing::LogCapture log;
    MapInfoTable cell;
    cell.MapInfoTable_GridIndex = "127-79";
    cell.MapInfoTable_GridPos = "(5.0, 0.0, 5.0)";
    cell.MapInfoTable_GridSize = "(10.0, 10.0)";
    int x = 0, z = 0;
    ASSERT_TRUE(cell.GridIndex(x, z));
    EXPECT_EQ(x, 127);
    EXPECT_EQ(z, 79);
    Vector3 p;
    ASSERT_TRUE(cell.GridPos(p));
    EXPECT_EQ(p, Vector3(5, 0, 5));
    float w = 0, h = 0;
    ASSERT_TRUE(cell.GridSize(w, h));
    EXPECT_EQ(w, 10.0f);
    cell.MapInfoTable_GridIndex = "3_4";
    cell.MapInfoTable_GridPos = "5,0,5";
    EXPECT_FALSE(cell.GridIndex(x, z));
    EXPECT_FALSE(cell.GridPos(p));
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

TEST(RowOperationsTest, RoleNames) {
    testing::LogCapture log;
    RoleNameTableManager names(TableParser::ParseText<RoleNameTableItem>(
        "RoleNameTable",
        testing::Lines({"c", "Index\tSurname\tForename", "1\t\t海", "2\t林\t风", "3\t\t云"})));
    // Row 1 has no surname, row 2 has one, row 3 gives the forename.
    std::vector<std::size_t> draws = {0, 1, 2};
    // Shared by all calls of the lambda, so the draws continue in sequence across the names made
    // below.
    std::size_t next = 0;
    const auto draw = [&](std::size_t n) {
        const std::size_t d = draws[next++ % draws.size()];
        // Keeps the index within [0, n) as CreateName demands; with a single row each draw becomes
        // 0.
        return d % n;
    };
    EXPECT_EQ(names.CreateName(draw), "林云");
    EXPECT_TRUE(log.Has(LogType::Log, "林云"));

    // Without any surname in the table the name is the forename alone, with an error in the log. A
    // table with no rows gives an empty name.
    RoleNameTableManager noSurname(TableParser::ParseText<RoleNameTableItem>(
        "RoleNameTable", testing::Lines({"c", "Index\tSurname\tForename", "1\t\t海"})));
    EXPECT_EQ(noSurname.CreateName(draw), "海");
    EXPECT_TRUE(log.Has(LogType::Error, "no row with a surname"));
    RoleNameTableManager none(std::vector<RoleNameTableItem>{});
    EXPECT_EQ(none.CreateName(draw), "");
}

}  // namespace
}  // namespace naval
