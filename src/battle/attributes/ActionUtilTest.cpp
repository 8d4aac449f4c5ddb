// Target search: the type pass (candidates, camps, kinds, limit, order) and the
// range pass (circle, rectangle), and where an area is placed.

#include "battle/attributes/ActionUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "battle/actions/units/testing/FakeUnitRole.h"
#include "battle/common/Global.h"
#include "foundation/tables/SkillRecords.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// The searcher is hero 1 (red); the others stand in a row along +x.
class ActionUtilTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Add(1001, WarRoleOwn::RedTeam, WarRoleType::Hero);     // 1: the searcher
        Add(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier);  // 2
        Add(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero);    // 3
        Add(102, WarRoleOwn::BlueTeam, WarRoleType::Soldier);  // 4: a tower
        Add(200, WarRoleOwn::RedTeam, WarRoleType::Soldier);   // 5: own side
        Add(300, WarRoleOwn::Neutral, WarRoleType::Monster);   // 6: neutral wild
        Add(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier);  // 7: dead
        Add(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier);  // 8: invisible
        world.roles[6]->unit->SetDead(true);
        world.roles[7]->unit->Invisible->ProcessInvisible(true, 0);
        self.Own = WarRoleOwn::RedTeam;
        self.Camp = world.roles[0]->unit->Camp();
        self.RoleIndex = 1;
    }
    void Add(int32_t unitId, WarRoleOwn own, WarRoleType type) {
        const int n = static_cast<int>(world.roles.size());
        world.AddRole(unitId, own, type, {FInt(n * 10), FInt::Zero});
    }
    std::vector<int32_t> Indices(const std::vector<Unit*>& units) const {
        std::vector<int32_t> out;
        for (const Unit* u : units) out.push_back(u->WarRole()->GetRoleIndex());
        return out;
    }
    Unit* U(int index) { return world.roles[static_cast<size_t>(index - 1)]->unit.get(); }

    testing::LogCapture log;
    testing::UnitWorld world{7};
    SelfInfo self;
};

TEST_F(ActionUtilTest, TheTypePassCollectsLivingVisibleUnitsByCampKindLimitAndOrder) {
    struct Row {
        const char* name;
        int camp, type, max, includeSelf;
        std::vector<int> order;
        std::vector<int32_t> want;
    };
    const Row rows[] = {
        {"other camps, neutral included", 2, 15, -1, 0, {}, {2, 3, 4, 6}},
        {"neutral only", 4, 15, -1, 0, {}, {6}},
        {"own camp without the searcher", 1, 15, -1, 0, {}, {5}},
        {"own camp with the searcher", 1, 15, -1, 1, {}, {1, 5}},
        {"the defaults: no buildings", 6, 11, -1, 0, {}, {2, 3, 6}},
        {"the first matches in candidate order", 6, 11, 2, 0, {}, {2, 3}},
        {"a limit of 0 collects nothing", 6, 11, 0, 0, {}, {}},
        {"heroes before soldiers, the rest dropped", 6, 11, -1, 0, {1, 2}, {3, 2}},
        {"a kind listed twice is gathered twice", 6, 11, -1, 0, {2, 2}, {2, 2}},
        {"the limit comes before the order", 6, 11, 2, 0, {8}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TargetInfo data;
        data.Camp = row.camp;
        data.Type = row.type;
        data.Max = row.max;
        data.IncludeSelf = row.includeSelf;
        data.Order = row.order;
        data.IsUnit = 0;
        std::vector<Unit*> targets;
        ActionUtil::SearchTypeTarget(self, data, targets);
        EXPECT_EQ(Indices(targets), row.want);
    }
}

TEST_F(ActionUtilTest, SightCandidatesAreTheOtherSidesTheSearcherSees) {
    // The vision list of red: never red roles; a missing role, the dead and the invisible are passed over.
    world.services.seen[WarRoleOwn::RedTeam] = {6, 99, 8, 3, 7};
    TargetInfo data;  // IsUnit 1, camps 2 and 4
    std::vector<Unit*> targets;
    ActionUtil::SearchTypeTarget(self, data, targets);
    EXPECT_EQ(Indices(targets), (std::vector<int32_t>{6, 3}));
    data.Camp = 1;
    targets.clear();
    ActionUtil::SearchTypeTarget(self, data, targets);
    EXPECT_TRUE(targets.empty());
    // Units already in the list count toward the limit.
    data.Camp = 6;
    data.Max = 2;
    targets = {U(2)};
    ActionUtil::SearchTypeTarget(self, data, targets);
    EXPECT_EQ(Indices(targets), (std::vector<int32_t>{2, 6}));
}

TEST_F(ActionUtilTest, TheRangePassKeepsTheUnitsWhoseBoxMeetsTheArea) {
    // Soldier 2 at (10, 0), hero 3 at (20, 0), tower 4 at (30, 0).
    std::vector<Unit*> all = {U(2), U(3), U(4)};
    struct Row {
        const char* name;
        int mode;
        Vector2d pos;
        FInt radius;
        Vector2d size;
        std::vector<int32_t> want;
    };
    const Row rows[] = {
        {"a circle around the soldier", 1, {FInt(10), FInt::Zero}, FInt::One, {}, {2}},
        {"a wide circle", 1, {FInt(20), FInt::Zero}, FInt(12), {}, {2, 3, 4}},
        {"a circle far away", 1, {FInt(20), FInt(30)}, FInt(2), {}, {}},
        {"a rectangle over the hero", 0, {FInt(20), FInt::Zero}, FInt::Zero, {FInt::One, FInt::One}, {3}},
        {"no range filter", 2, {FInt(90), FInt(90)}, FInt::Zero, {}, {2, 3, 4}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        self.TransData.Pos = row.pos;
        self.TransData.Orientation = FInt::Zero;
        self.TransData.Radiu = row.radius;
        self.TransData.DefSize = row.size;
        RangeModeInfo range;
        range.RangeMode = row.mode;
        std::vector<Unit*> targets = all;
        ActionUtil::SearchRangeTarget(self, range, targets);
        EXPECT_EQ(Indices(targets), row.want);
    }
}

TEST_F(ActionUtilTest, ACircleMeetsATurnedBodyUpToTheCornersOfItsWidenedBox) {
    // The circle reaches a body whose box, widened by the radius, holds the circle's centre. Its
    // corners lie sqrt 2 times further out than its sides: a shortcut that judges the distance
    // too tightly loses the hits there, first at the turned headings.
    Unit& target = *U(3);
    const Vector3d& bounding = target.GetActionStatus()->Bounding();
    const double radius = 3.0;
    const double across = radius + bounding.x.ToDouble() / 2;
    const double along = radius + bounding.z.ToDouble() / 2;
    const double pi = 3.14159265358979323846;
    for (int heading = 0; heading < 360; heading += 15) {
        target.Orientation = FInt(90) - FInt(heading);
        const double c = std::cos(heading * pi / 180), s = std::sin(heading * pi / 180);
        for (const double scale : {0.98, 1.02})
            for (const int corner : {0, 1, 2, 3}) {
                SCOPED_TRACE(::testing::Message() << "heading " << heading << " scale " << scale
                                                  << " corner " << corner);
                const double a = (corner % 2 == 0 ? across : -across) * scale;
                const double b = (corner < 2 ? along : -along) * scale;
                self.TransData.Pos = target.Position + Vector2d(FInt(c * a + s * b), FInt(c * b - s * a));
                self.TransData.Radiu = FInt(radius);
                RangeModeInfo circle;
                circle.RangeMode = 1;
                std::vector<Unit*> targets = {&target};
                ActionUtil::SearchRangeTarget(self, circle, targets);
                EXPECT_EQ(targets.size(), scale < 1.0 ? 1u : 0u);
                // The shared view of many searches looks only near the circle: not too near.
                TargetInfo heroes;
                heroes.Camp = 2;
                heroes.Type = 1;
                heroes.IsUnit = 0;
                TargetSnapshot view;
                EXPECT_EQ(view.AnyInRange(self, heroes, circle), scale < 1.0);
            }
    }
}

TEST_F(ActionUtilTest, AnyTargetInRangeAnswersWhetherBothPassesLeaveAUnit) {
    struct Filter {
        int camp, type, max;
        std::vector<int> order;
    };
    // Other camps, a limit that keeps the near soldier out or in, an order that drops kinds.
    const Filter filters[] = {
        {6, 11, -1, {}}, {6, 11, 1, {}}, {6, 11, 2, {}}, {6, 11, 0, {}}, {6, 11, -1, {1}},
        {6, 11, -1, {8}}, {1, 15, -1, {}}, {4, 15, -1, {}},
    };
    struct Area {
        int mode;
        Vector2d pos;
        FInt radius;
        Vector2d size;
    };
    const Area areas[] = {
        {1, {FInt(20), FInt::Zero}, FInt::One, {}},          // the hero alone
        {1, {FInt(10), FInt::Zero}, FInt::One, {}},          // the soldier alone
        {1, {FInt(60), FInt::Zero}, FInt(5), {}},            // the neutral monster
        {1, {FInt(90), FInt(90)}, FInt(2), {}},              // nobody
        {0, {FInt(20), FInt::Zero}, FInt::Zero, {FInt::One, FInt::One}},
        {2, {FInt(90), FInt(90)}, FInt::Zero, {}},           // no range filter
    };
    for (size_t f = 0; f < std::size(filters); ++f)
        for (size_t a = 0; a < std::size(areas); ++a) {
            SCOPED_TRACE(::testing::Message() << "filter " << f << " area " << a);
            TargetInfo data;
            data.Camp = filters[f].camp;
            data.Type = filters[f].type;
            data.Max = filters[f].max;
            data.Order = filters[f].order;
            data.IsUnit = 0;
            self.TransData.Pos = areas[a].pos;
            self.TransData.Orientation = FInt::Zero;
            self.TransData.Radiu = areas[a].radius;
            self.TransData.DefSize = areas[a].size;
            RangeModeInfo range;
            range.RangeMode = areas[a].mode;
            std::vector<Unit*> targets;
            ActionUtil::SearchTypeTarget(self, data, targets);
            ActionUtil::SearchRangeTarget(self, range, targets);
            EXPECT_EQ(ActionUtil::AnyTargetInRange(self, data, range), !targets.empty());
            TargetSnapshot view;
            EXPECT_EQ(view.AnyInRange(self, data, range), !targets.empty());
        }
}

TEST_F(ActionUtilTest, AnAreaIsPlacedAheadOfItsOwnerInWorldUnits) {
    Unit& owner = *U(1);
    owner.Position = {FInt(10), FInt(20)};
    owner.Orientation = FInt::Zero;  // counter-clockwise from +x: facing +x, body angle 90
    owner.SkillPos = {FInt(-5), FInt::Zero};
    owner.SkillOrientation = FInt(90);
    RangeModeInfo data;
    data.Length = 7;  // centred 7 / 2 = 3 table units ahead
    data.Width = 150;
    data.Radiu = 300;
    const TransformData at = ActionUtil::GetTransfromData(data, owner, 0);
    EXPECT_EQ(at.Pos, Vector2d(FInt(10) + FInt(3) / FInt(75), FInt(20)));
    EXPECT_EQ(at.Orientation, FInt(90));
    EXPECT_EQ(at.DefSize, Vector2d(FInt(2), FInt(7) / FInt(75)));
    EXPECT_EQ(at.Radiu, FInt(4));
    // At the skill position and heading: ahead along bearing 90 is +x.
    data.OffsetPosX = 75;
    const TransformData skill = ActionUtil::GetTransfromData(data, owner, 1);
    EXPECT_EQ(skill.Orientation, FInt(90));
    EXPECT_EQ(skill.Pos, Vector2d(FInt(-5) + FInt(3) / FInt(75), FInt(-1)));
    EXPECT_FLOAT_EQ(skill.Euler[1], 90.0f);
}

}  // namespace
}  // namespace naval
