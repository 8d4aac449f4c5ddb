// The unit's special mechanics on the sample data: focus fire, the push with
// the map walls, the ghost phase of skill 5006, devour ghost, the fountain,
// the boarding duel and the turret turn. Scenarios are run twice in fresh
// battles and their per-frame whole-state hashes compared.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/skills/testing/SkillTestSupport.h"
#include "battle/actions/units/ActionStatus.h"
#include "battle/actions/units/UnitViewSeams.h"
#include "battle/actions/units/testing/FakeUnitRole.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/buffs/BuffCheckInfo.h"
#include "battle/attributes/buffs/BuffItem.h"
#include "battle/attributes/buffs/BuffRecords.h"
#include "battle/attributes/buffs/testing/BuffTestTable.h"
#include "battle/common/Global.h"
#include "battle/space/BodyBehaviour.h"
#include "battle/space/MapWalls.h"
#include "battle/space/TRoleMirrorMgr.h"
#include "math/MathUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/Transform.h"

namespace naval {
namespace {

using testing::FakeUnitRole;
using testing::RecordingSkillServices;
using testing::UnitWorld;

// Health and armour together: a ship's first hits may take armour only.
FInt Hp(const FakeUnitRole& r) {
    const AttributeInfo* a = r.unit->CurrentAttrib();
    return a->GetFinalValue(AttributeTarget::HP) + a->GetFinalValue(AttributeTarget::ArmorHP);
}

// The buffs added since `from` of the unit's list.
std::vector<int32_t> Since(const FakeUnitRole& r, size_t from) {
    const auto& b = r.buffAdds;
    return std::vector<int32_t>(b.begin() + static_cast<std::ptrdiff_t>(std::min(from, b.size())), b.end());
}

void MoveTo(FakeUnitRole& r, Vector2d p) {
    r.unit->Bounding->SetPosition(p);
    r.unit->Position = p;
}

bool Has(const FakeUnitRole& r, int32_t buff) {
    return r.unit->Buff->HasBuff(buff);
}

// The tests' own buff ids as buffs that stay once given and never apply (no flag folds).
std::unique_ptr<testing::BuffTestTable> ProbeBuffs(std::initializer_list<int32_t> ids) {
    auto table = std::make_unique<testing::BuffTestTable>();
    for (const int32_t id : ids) table->AddProbe(id).ProcessNum = 0;
    table->Install();
    return table;
}

// ---- Focus fire -------------------------------------------------------------------------

struct Candidate {
    int32_t unitId;
    WarRoleType type;
    int x;
};

struct FocusCase {
    const char* what;
    std::vector<Candidate> list;  // in the skill's target order, on the x axis
    size_t chosen;
};

class FocusFireTest : public ::testing::TestWithParam<FocusCase> {
  protected:
    testing::LogCapture quiet;
};

TEST_P(FocusFireTest, TheNearestOfTheLowestKindIsFocusedAndTiesGoToTheLater) {
    RecordingSkillServices skills;
    UnitWorld world{21};
    world.startBuffs = false;  // the mechanics alone, no set-up buffs
    auto& hero = world.AddRole(1005, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(0), FInt(0)});
    hero.items = std::vector<int32_t>{};
    hero.maxAttackRange = FInt(10);
    world.AddSkills(hero).AddSkill(2019, SkillSource::Item);
    std::vector<FakeUnitRole*> list;
    for (const Candidate& c : GetParam().list) {
        list.push_back(&world.AddRole(c.unitId, WarRoleOwn::BlueTeam, c.type, {FInt(c.x), FInt(1)}));
        world.services.seen[WarRoleOwn::RedTeam].push_back(list.back()->index);
        skills.found.push_back(list.back()->unit.get());
    }
    hero.unit->FocusFire = true;
    hero.unit->FocusFireRadius = FInt(150);
    world.Step();
    Unit* chosen = list[GetParam().chosen]->unit.get();
    EXPECT_EQ(hero.unit->curFocusTarget->Get(), chosen) << GetParam().what;
    EXPECT_EQ(hero.focusTip, chosen);
    // The group around it becomes the hero's forced targets.
    ASSERT_FALSE(hero.unit->ForceTargetList.empty());
    EXPECT_EQ(hero.unit->ForceTargetList, hero.unit->nowTargets);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FocusFireTest,
    ::testing::Values(
        FocusCase{
            "soldier at 5, hero at 3", {{200, WarRoleType::Soldier, 5}, {1003, WarRoleType::Hero, 3}}, 1},
        FocusCase{"hero at 3, nearer soldier at 2",
                  {{1003, WarRoleType::Hero, 3}, {200, WarRoleType::Soldier, 2}},
                  0},
        FocusCase{"two heroes at 4", {{1003, WarRoleType::Hero, 4}, {1004, WarRoleType::Hero, 4}}, 1}));

TEST(FocusFire, ATargetOutOfReachIsDroppedAndReplacedInTheSameStepAndOffClearsTheFocus) {
    testing::LogCapture quiet;
    RecordingSkillServices skills;
    UnitWorld world{21};
    world.startBuffs = false;  // the mechanics alone, no set-up buffs
    auto& hero = world.AddRole(1005, WarRoleOwn::RedTeam, WarRoleType::Hero);
    hero.items = std::vector<int32_t>{};
    hero.maxAttackRange = FInt(10);
    world.AddSkills(hero).AddSkill(2019, SkillSource::Item);
    auto& a = world.AddRole(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(3), FInt(0)});
    auto& b = world.AddRole(1004, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(6), FInt(0)});
    world.services.seen[WarRoleOwn::RedTeam] = {a.index, b.index};
    skills.found = {a.unit.get(), b.unit.get()};
    hero.unit->FocusFire = true;
    hero.unit->FocusFireRadius = FInt(150);
    world.Step();
    ASSERT_EQ(hero.unit->curFocusTarget->Get(), a.unit.get());
    MoveTo(a, {FInt(30), FInt(0)});
    world.Step();
    EXPECT_EQ(hero.unit->curFocusTarget->Get(), b.unit.get());
    hero.unit->FocusFire = false;
    world.Step();
    EXPECT_TRUE(hero.unit->curFocusTarget->IsNull());
    EXPECT_TRUE(hero.unit->ForceTargetList.empty());
    EXPECT_EQ(hero.focusTip, nullptr);
}

// A hero focusing a group of three blue ships while the nearest sails out of reach at frame 10.
std::vector<uint64_t> PlayFocus(std::vector<int32_t>* focused) {
    testing::LogCapture quiet;
    RecordingSkillServices skills;
    UnitWorld world{23};
    world.startBuffs = false;  // the mechanics alone, no set-up buffs
    auto& hero = world.AddRole(1005, WarRoleOwn::RedTeam, WarRoleType::Hero);
    hero.items = std::vector<int32_t>{};
    hero.maxAttackRange = FInt(10);
    world.AddSkills(hero).AddSkill(2019, SkillSource::Item);
    auto& a = world.AddRole(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(3), FInt(0)});
    auto& b = world.AddRole(1004, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(6), FInt(0)});
    auto& c = world.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(7), FInt(1)});
    world.services.seen[WarRoleOwn::RedTeam] = {a.index, b.index, c.index};
    skills.found = {a.unit.get(), b.unit.get(), c.unit.get()};
    hero.unit->FocusFire = true;
    hero.unit->FocusFireRadius = FInt(150);
    std::vector<uint64_t> hashes;
    for (int f = 1; f <= 30; ++f) {
        if (f == 10) MoveTo(a, {FInt(30), FInt(0)});
        world.Step();
        hashes.push_back(world.Hash());
        if (focused == nullptr) continue;
        const Unit* f0 = hero.unit->curFocusTarget->Get();
        // The focused role, and that the group is the hero's forced targets.
        focused->push_back(f0 != nullptr && !hero.unit->ForceTargetList.empty() &&
                                   hero.unit->ForceTargetList == hero.unit->nowTargets
                               ? f0->WarRole()->GetRoleIndex()
                               : 0);
    }
    return hashes;
}

TEST(FocusFire, TheFocusGroupRunsAlikeTwice) {
    std::vector<int32_t> focused;
    const auto first = PlayFocus(&focused);
    // Roles 2 (a) until it sails away in frame 10, then 3 (b).
    std::vector<int32_t> expected(30, 3);
    for (int f = 1; f <= 9; ++f) expected[f - 1] = 2;
    EXPECT_EQ(focused, expected);
    EXPECT_EQ(first, PlayFocus(nullptr));
}

// ---- Jostle -----------------------------------------------------------------------------

class JostleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        record.speed = 750;  // 10 world units per second: a third of a unit per step
        record.rangeInfo = R"({"RangeMode":0,"Width":150,"Length":300})";
        record.targetInfo = R"({"Camp":2,"Type":3,"IsUnit":0})";
        record.atkRangeInfo = R"({"RangeMode":1,"Radiu":150})";
        record.selfBuff = "777";
        record.hitBuff = "888";
    }
    void TearDown() override { TRoleMirrorMgr::GetInstance().SetWalls(std::nullopt); }
    void Wall(const char* corners) {
        auto walls = MapWalls::Parse(std::string("RaycastMap2D\tisland\t") + corners + "\n", "test");
        ASSERT_TRUE(walls.has_value());
        TRoleMirrorMgr::GetInstance().SetWalls(std::move(walls));
    }
    FakeUnitRole& Pusher(Vector2d at = {}) {
        auto& r = world.AddRole(1005, WarRoleOwn::RedTeam, WarRoleType::Hero, at);
        world.AddSkills(r);
        r.unit->Buff->AddBuff(kJostleBuff);
        return r;
    }
    static constexpr int32_t kJostleBuff = 201601;

    testing::LogCapture quiet;
    UnitWorld world{31, false};  // the mechanics alone, no set-up buffs
    std::unique_ptr<testing::BuffTestTable> buffs = ProbeBuffs({777, 888});
    TAction::BuffJostle record;
};

TEST_F(JostleTest, APushIntoAWallStopsAtTheLastFreePointAndNeverEntersIt) {
    Wall("3,-5 5,-5 5,5 3,5");
    auto& r = Pusher();
    r.unit->SetJostle({FInt(1), FInt(0)}, {FInt(10), FInt(0)}, kJostleBuff, 2016, &record);
    FInt lastX = FInt::Zero;
    for (int i = 0; i < 40; ++i) {
        world.Step();
        ASSERT_LT(r.unit->Position.x, FInt(3)) << "step " << i;
        ASSERT_GE(r.unit->Position.x, lastX);
        lastX = r.unit->Position.x;
    }
    // Within one hundredth of a step's travel of the wall.
    EXPECT_GT(lastX, FInt(3) - FInt(1) / FInt(200));
    // It ran out of time (1000 ms for 10 units), struck, took its own buff, and 500 ms later lost
    // the push buff.
    EXPECT_FALSE(r.unit->jostle);
    EXPECT_TRUE(Has(r, 777));
    world.Steps(16);
    EXPECT_FALSE(Has(r, kJostleBuff));
}

TEST_F(JostleTest, AFirstBlockedHundredthLeavesTheUnitInPlaceAndATooShortStepStillEnds) {
    Wall("3,-5 5,-5 5,5 3,5");
    auto& r = Pusher({FInt(3) - FInt::FromRaw(1000), FInt(0)});
    world.Step();
    const Vector2d start = r.unit->Position;
    r.unit->SetJostle({FInt(1), FInt(0)}, {FInt(10), FInt(0)}, kJostleBuff, 2016, &record);
    Vector2d next;
    r.unit->CheckObstaclePos(next);
    EXPECT_EQ(next, start);
    world.Step();
    EXPECT_EQ(r.unit->Position, start);
    // A speed whose hundredth of a step is no distance at all: the probe bound ends the search.
    r.unit->jostleSpeed = FInt::FromRaw(50);
    MoveTo(r, {FInt(0), FInt(0)});
    r.unit->CheckObstaclePos(next);
    EXPECT_EQ(next, Vector2d(FInt(0), FInt(0)));
}

// With no wall in the way, a push's step ends on its first probe whose distance from the start
// reaches the step's travel, or on the last probe when none does; directions, speeds and places
// where the answer falls early, late, on the bound, or nowhere.
TEST_F(JostleTest, AClearPushEndsOnTheFirstProbeThatReachesTheStepsTravel) {
    struct Case {
        const char* name;
        Vector2d at;
        Vector2d direction;
        FInt speed;
    };
    const Case cases[] = {
        {"along x", {}, {FInt(1), FInt(0)}, FInt(750)},
        {"down y, far out", {FInt(-900), FInt(400)}, {FInt(0), FInt(-1)}, FInt(750)},
        {"a 3-4-5 slant", {FInt(7), FInt(-2)}, {FInt(3), FInt(4)}, FInt(10)},
        {"a shallow slant back", {FInt(1), FInt(1)}, {FInt(-5), FInt::FromRaw(3)}, FInt(2000)},
        {"a fast push", {}, {FInt(2), FInt(-7)}, FInt(100000)},
        {"past the bound the halving takes", {}, {FInt(1), FInt(1)}, FInt(2000000)},
        {"too short for a hundredth", {}, {FInt(1), FInt(0)}, FInt::FromRaw(50)},
        {"a hundredth of one unit", {FInt(5), FInt(5)}, {FInt(0), FInt(1)}, FInt::FromRaw(200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& r = Pusher(c.at);
        world.Step();
        r.unit->jostleRota = c.direction;
        r.unit->jostleSpeed = c.speed;
        // The walk over the probes, one by one, with the root.
        const Vector2d n = c.direction.normalized();
        const FInt len = ((n * c.speed) * Global::detalTime).magnitude();
        const Vector2d hundredth = ((n * Global::detalTime) * c.speed) / FInt(100);
        const Vector2d start = r.unit->Bounding->Position();
        Vector2d expected = start + hundredth * FInt(200);
        for (int k = 1; k <= 200; ++k) {
            const Vector2d probe = start + hundredth * FInt(k);
            if (Vector2d::Distance(start, probe) >= len) {
                expected = probe;
                break;
            }
        }
        Vector2d next;
        r.unit->CheckObstaclePos(next);
        EXPECT_EQ(next, expected);
    }
}

TEST_F(JostleTest, ATargetAheadEndsThePushOnItWithAStrikeAndItsBuffs) {
    auto& r = Pusher();
    auto& target = world.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(2), FInt(0)});
    world.Step();
    const FInt hp = Hp(target);
    r.unit->SetJostle({FInt(1), FInt(0)}, {FInt(10), FInt(0)}, kJostleBuff, 2016, &record);
    world.Steps(10);
    EXPECT_FALSE(r.unit->jostle);
    EXPECT_LE(r.unit->Position.x, FInt(2));
    EXPECT_GT(r.unit->Position.x, FInt(2) - FInt(1) / FInt(100));
    EXPECT_LT(Hp(target), hp);
    EXPECT_TRUE(Has(target, 888));
    EXPECT_TRUE(Has(r, 777));
}

TEST_F(JostleTest, ATargetBehindWithinTheSideLimitEndsThePushInPlace) {
    auto& r = Pusher();
    world.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(-1), FInt(0)});
    world.Step();
    r.unit->SetJostle({FInt(1), FInt(0)}, {FInt(10), FInt(0)}, kJostleBuff, 2016, &record);
    world.Step();
    EXPECT_FALSE(r.unit->jostle);
    EXPECT_EQ(r.unit->Position, Vector2d(FInt(0), FInt(0)));
}

TEST_F(JostleTest, APushWithoutItsSkillEndsWithoutAStrike) {
    auto& r = Pusher();
    auto& target = world.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(1), FInt(0)});
    world.Step();
    const FInt hp = Hp(target);
    r.unit->SetJostle({FInt(1), FInt(0)}, {FInt(10), FInt(0)}, kJostleBuff, 9999, &record);
    world.Steps(5);
    EXPECT_FALSE(r.unit->jostle);
    EXPECT_EQ(Hp(target), hp);
    EXPECT_FALSE(Has(target, 888));
    EXPECT_TRUE(Has(r, 777));
}

// How the push record carries its search: as texts, as records stored in the buff file (the
// texts null), as stored records beside texts that say otherwise, or as those other texts alone.
enum class JostleForm { Texts, Stored, StoredOverOtherTexts, OtherTexts };

std::vector<uint64_t> PlayJostle(JostleForm form = JostleForm::Texts) {
    testing::LogCapture quiet;
    auto walls = MapWalls::Parse("RaycastMap2D\tisland\t3,-5 5,-5 5,5 3,5\n", "test");
    TRoleMirrorMgr::GetInstance().SetWalls(std::move(walls));
    TAction::BuffJostle record;
    record.speed = 750;
    if (form == JostleForm::Texts) {
        record.rangeInfo = R"({"RangeMode":0,"Width":150,"Length":300})";
        record.targetInfo = R"({"Camp":2,"Type":3,"IsUnit":0})";
        record.atkRangeInfo = R"({"RangeMode":1,"Radiu":300})";
    } else {
        // A push that sees nobody and strikes a point.
        record.rangeInfo = R"({"RangeMode":0,"Width":1,"Length":1})";
        record.targetInfo = R"({"Camp":1,"Type":4,"IsUnit":1})";
        record.atkRangeInfo = R"({"RangeMode":1,"Radiu":1})";
    }
    if (form == JostleForm::Stored) record.rangeInfo = record.targetInfo = record.atkRangeInfo = nullptr;
    if (form == JostleForm::Stored || form == JostleForm::StoredOverOtherTexts) {
        record.rangeData = std::make_unique<RangeModeInfo>();
        record.rangeData->Width = 150;
        record.rangeData->Length = 300;
        record.targetData = std::make_unique<TargetInfo>();
        record.targetData->Camp = 2;
        record.targetData->Type = 3;
        record.targetData->IsUnit = 0;
        record.atkRangeData = std::make_unique<RangeModeInfo>();
        record.atkRangeData->RangeMode = 1;
        record.atkRangeData->Radiu = 300;
    }
    record.hitBuff = "888";
    UnitWorld world{31};
    world.startBuffs = false;  // the mechanics alone, no set-up buffs
    auto& r = world.AddRole(1005, WarRoleOwn::RedTeam, WarRoleType::Hero);
    world.AddSkills(r);
    world.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(6), FInt(2)});
    world.Step();
    r.unit->SetJostle({FInt(1), FInt(0)}, {FInt(10), FInt(0)}, 201601, 2016, &record);
    std::vector<uint64_t> hashes;
    for (int f = 0; f < 60; ++f) {
        world.Step();
        hashes.push_back(world.Hash());
    }
    TRoleMirrorMgr::GetInstance().SetWalls(std::nullopt);
    return hashes;
}

TEST(JostleScenario, APushAgainstAWallRunsAlikeTwice) {
    const auto a = PlayJostle();
    EXPECT_EQ(a, PlayJostle());
    EXPECT_NE(a[0], a[1]);
}

// Records stored in the buff file are what the push searches and strikes with: the battle runs
// frame for frame as with the same texts, whatever the texts beside them say.
TEST(JostleScenario, StoredSearchRecordsAreUsedInPlaceOfTheirTexts) {
    const auto texts = PlayJostle(JostleForm::Texts);
    EXPECT_EQ(PlayJostle(JostleForm::Stored), texts);
    EXPECT_EQ(PlayJostle(JostleForm::StoredOverOtherTexts), texts);
    EXPECT_NE(PlayJostle(JostleForm::OtherTexts), texts);  // the texts alone would change the battle
}

// ---- Ghost phase of skill 5006 -----------------------------------------------------------

struct GhostRun {
    std::vector<bool> ghost;
    std::vector<bool> looks;
    std::vector<uint64_t> hashes;
};

GhostRun PlayGhost(int frames) {
    testing::LogCapture quiet;
    UnitWorld world{41};
    world.startBuffs = false;  // the mechanics alone, no set-up buffs
    auto& r = world.AddRole(1005, WarRoleOwn::RedTeam, WarRoleType::Hero);
    struct Look : GhostView {
        std::vector<bool>* out = nullptr;
        void InvisibleState(bool on) override { out->push_back(on); }
    };
    GhostRun run;
    r.object->AddComponent<Look>()->out = &run.looks;
    world.AddSkills(r);
    for (int f = 0; f < frames; ++f) {
        world.Step();
        run.ghost.push_back(r.unit->Ghost);
        run.hashes.push_back(world.Hash());
    }
    return run;
}

TEST(GhostPhase, AGhostForItsEffectTimeAndHalfASecondThenTheCooldown) {
    const GhostRun a = PlayGhost(430);
    // Effect time 1500 + 500 from combat time 0: frames 1-60 (clock 0 to 1967); the cooldown of
    // 12000 from 2000 starts the next phase at 14000, the clock of frame 421.
    for (int f = 1; f <= 430; ++f) {
        const bool expected = f <= 60 || f >= 421;
        ASSERT_EQ(a.ghost[f - 1], expected) << "frame " << f;
    }
    EXPECT_EQ(a.looks, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(a.hashes, PlayGhost(430).hashes);
}

TEST(GhostPhase, AUnitWithoutSkill5006HasNone) {
    testing::LogCapture quiet;
    UnitWorld world{41};
    world.startBuffs = false;  // the mechanics alone, no set-up buffs
    auto& r = world.AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero);
    world.AddSkills(r);
    world.Steps(5);
    EXPECT_FALSE(r.unit->Ghost);
}

// ---- Devour ghost -----------------------------------------------------------------------

TEST(DevourGhost, TheNearestUndevouredVictimLaterOnTiesAndItsSelfBuffsGoWhenTheModeIsOff) {
    testing::LogCapture quiet;
    RecordingSkillServices skills;
    UnitWorld world{51};
    world.startBuffs = false;  // the mechanics alone, no set-up buffs
    const auto buffs = ProbeBuffs({61, 62, 63});
    auto& r = world.AddRole(1005, WarRoleOwn::RedTeam, WarRoleType::Hero);
    world.AddSkills(r).AddSkill(2021, SkillSource::Item);
    auto& devoured = world.AddRole(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(1), FInt(0)});
    auto& first = world.AddRole(1004, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(3), FInt(0)});
    auto& later = world.AddRole(1001, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(0), FInt(3)});
    devoured.unit->DevourGhosted = true;
    skills.found = {devoured.unit.get(), first.unit.get(), later.unit.get()};
    TAction::BuffDevourGhost record;
    record.skillID = 2021;
    record.devourInterval = 1000;
    record.selfBuff = "61|62";
    record.targetBuff = "63";
    r.unit->SetDevourGhostData(&record);
    r.unit->DevourGhost = true;
    const size_t r0 = r.buffAdds.size();
    world.Step();
    EXPECT_TRUE(Has(later, 63));
    EXPECT_FALSE(Has(first, 63));
    EXPECT_FALSE(Has(devoured, 63));
    EXPECT_EQ(Since(r, r0), (std::vector<int32_t>{61, 62}));
    world.Steps(29);  // within the interval
    EXPECT_EQ(Since(r, r0).size(), 2u);
    world.Step();
    EXPECT_EQ(Since(r, r0), (std::vector<int32_t>{61, 62, 61, 62}));
    r.unit->DevourGhost = false;
    world.Step();
    EXPECT_FALSE(Has(r, 61));
    EXPECT_FALSE(Has(r, 62));
}

// ---- Fountain ---------------------------------------------------------------------------

TEST(Fountain, ItsTriggerSwitchesOnlyLivingUnitsOfItsCampAndTheyGetTheHealingBuffEachStep) {
    testing::LogCapture quiet;
    UnitWorld world{61};
    world.startBuffs = false;  // the mechanics alone, no set-up buffs
    auto& fountain = world.AddRole(1, WarRoleOwn::RedTeam, WarRoleType::Soldier);
    auto& friendHero = world.AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(1), FInt(0)});
    auto& foe = world.AddRole(1004, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(1), FInt(0)});
    fountain.unit->AddFountainTrigger();
    ASSERT_NE(fountain.unit->fountainTriggerBody, nullptr);
    EXPECT_EQ(fountain.unit->fountainTriggerBody->Layer, PhysicsLayer::Fountain);
    fountain.unit->FountainTriggerBodyEnter(foe.object);
    EXPECT_FALSE(foe.fountainOn);
    fountain.unit->FountainTriggerBodyEnter(friendHero.object);
    EXPECT_TRUE(friendHero.fountainOn);
    const size_t b0 = friendHero.buffAdds.size();
    world.Steps(2);
    EXPECT_EQ(Since(friendHero, b0), (std::vector<int32_t>{1001, 1001}));
    fountain.unit->FountainTriggerBodyEnter(nullptr);
    fountain.unit->FountainTriggerBodyLeave(friendHero.object);
    EXPECT_FALSE(friendHero.fountainOn);
}

// ---- Duel -------------------------------------------------------------------------------

struct DuelRun {
    std::vector<uint64_t> hashes;
    std::vector<std::string> ownerTriggers, choiceTriggers;
    bool ownerOnDuel = true, choiceOnDuel = true;
    // Whether each ship still holds its buff of the duel skill.
    bool ownerSkillBuff = true, choiceSkillBuff = true;
    size_t choiceListAfter = 99;
};

// A boarding duel as the ship-board buff starts it: the duel skill on both ships, each in the
// other's duel list, a control event on each; the boarding ship dies at frame 20.
DuelRun PlayDuel() {
    testing::LogCapture quiet;
    UnitWorld world{71};
    world.startBuffs = false;  // the mechanics alone, no set-up buffs
    auto& owner = world.AddRole(1002, WarRoleOwn::RedTeam, WarRoleType::Hero);
    auto& choice = world.AddRole(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(2), FInt(0)});
    world.AddSkills(owner);
    world.AddSkills(choice);
    // A buff that fires on each control event, and a buff of the duel skill on each ship.
    testing::BuffTestTable buffs;
    buffs.AddTriggerProbe(static_cast<int32_t>(BuffTriggerMainCondition::TriggerOnControl));
    buffs.AddProbe(9).ProcessNum = 0;  // held, never applied: its skill tag stays
    buffs.Install();
    for (FakeUnitRole* r : {&owner, &choice}) {
        buffs.AddProbes(*r->unit);
        r->unit->Buff->AddBuff(9);
        r->unit->Buff->GetBuff(9)->SkillID = 2007;
    }
    auto* ownerFired = testing::BuffScriptLog::On(*owner.object);
    auto* choiceFired = testing::BuffScriptLog::On(*choice.object);
    DuelRun run;
    for (int f = 1; f <= 30; ++f) {
        if (f == 5) {
            owner.unit->DuelSkillId = 2007;
            choice.unit->DuelSkillId = 2007;
            owner.unit->AddDuel(choice.unit.get());
            owner.unit->AddDuel(choice.unit.get());  // listed once
            choice.unit->AddDuel(owner.unit.get());
            BuffCheckInfo a;
            a.Self = owner.unit.get();
            a.Attacker = owner.unit.get();
            a.Attackee = choice.unit.get();
            owner.unit->OnControl(a);
            BuffCheckInfo b;
            b.Self = choice.unit.get();
            b.Attackee = choice.unit.get();
            b.Attacker = owner.unit.get();
            choice.unit->OnControl(b);
        }
        if (f == 20) owner.unit->OnDead();
        world.Step();
        run.hashes.push_back(world.Hash());
    }
    run.ownerTriggers = ownerFired->received;
    run.choiceTriggers = choiceFired->received;
    run.ownerOnDuel = owner.unit->OnDuel;
    run.choiceOnDuel = choice.unit->OnDuel;
    run.ownerSkillBuff = owner.unit->Buff->GetBuff(9) != nullptr;
    run.choiceSkillBuff = choice.unit->Buff->GetBuff(9) != nullptr;
    run.choiceListAfter = choice.unit->_dueList.size();
    return run;
}

TEST(Duel, ABoardingDuelRaisesControlOnBothShipsAndEndsForBothWhenOneDies) {
    const DuelRun a = PlayDuel();
    EXPECT_EQ(a.ownerTriggers, std::vector<std::string>{"16"});
    EXPECT_EQ(a.choiceTriggers, std::vector<std::string>{"16"});
    EXPECT_FALSE(a.ownerOnDuel);
    EXPECT_FALSE(a.choiceOnDuel);
    // The duel's end ended the duel skill's buffs on both ships.
    EXPECT_FALSE(a.ownerSkillBuff);
    EXPECT_FALSE(a.choiceSkillBuff);
    // The survivor no longer names the dead ship.
    EXPECT_EQ(a.choiceListAfter, 0u);
    EXPECT_NE(a.hashes[4], a.hashes[3]);
    EXPECT_EQ(a.hashes, PlayDuel().hashes);
}

TEST(Duel, EndingADuelTwiceOrFromEitherSideIsHarmlessAndADuelWithoutSkillStopsNoSkill) {
    testing::LogCapture quiet;
    UnitWorld world{71};
    world.startBuffs = false;  // the mechanics alone, no set-up buffs
    auto& a = world.AddRole(1002, WarRoleOwn::RedTeam, WarRoleType::Hero);
    auto& b = world.AddRole(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero);
    world.AddSkills(a);
    world.AddSkills(b);
    testing::BuffTestTable buffs;
    buffs.AddProbe(9);
    buffs.Install();
    for (FakeUnitRole* r : {&a, &b}) r->unit->Buff->AddBuff(9);  // a buff of no skill (id 0)
    a.unit->AddDuel(b.unit.get());
    b.unit->AddDuel(a.unit.get());
    b.unit->EndDuel();
    a.unit->EndDuel();
    b.unit->EndDuel();
    EXPECT_FALSE(a.unit->OnDuel);
    EXPECT_FALSE(b.unit->OnDuel);
    // No duel skill was given: no skill is stopped (id 0 would stop every skill) and no buffs go.
    EXPECT_NE(a.unit->Buff->GetBuff(9), nullptr);
    EXPECT_NE(b.unit->Buff->GetBuff(9), nullptr);
}

// ---- Turret turn ------------------------------------------------------------------------

TEST(TurretTurn, ATowerTurnsEveryTurretToItsTargetAndShowsItsAttackEffect) {
    testing::LogCapture quiet;
    UnitWorld world{81};
    world.startBuffs = false;  // the mechanics alone, no set-up buffs
    auto& tower = world.AddRole(100, WarRoleOwn::RedTeam, WarRoleType::Soldier);
    auto& hero = world.AddRole(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(-5), FInt(0)});
    GameObject* base = GameObject::Create("Base", tower.object->transform());
    GameObject* t1 = GameObject::Create("Paokou", base->transform());
    GameObject* t2 = GameObject::Create("Paokou", tower.object->transform());
    world.Step();
    tower.unit->ArchitectureTurn(hero.unit.get());
    // (tower - target) points along +x: angle 0, yaw -90.
    for (GameObject* t : {t1, t2}) {
        const float y = t->transform()->localEulerAngles().y;
        EXPECT_NEAR(std::fmod(y + 720.0f, 360.0f), 270.0f, 0.01f);
    }
    EXPECT_EQ(tower.shownEffects, (std::vector<std::string>{"Unit_102_Atk"}));
    // Not a tower or port: nothing.
    hero.unit->ArchitectureTurn(tower.unit.get());
    EXPECT_TRUE(hero.shownEffects.empty());
}

// The turn is an action of the tower's own file: it plays, then the tower is idle again; for the
// towers and the harbour alike, without a warning about a missing action.
TEST(TurretTurn, TheTurnActionPlaysAndGoesBackToIdle) {
    for (const int32_t building : {100, 101, 102}) {
        testing::LogCapture log;
        UnitWorld world{85};
        world.startBuffs = false;
        auto& tower = world.AddRole(building, WarRoleOwn::RedTeam, WarRoleType::Soldier);
        auto& hero = world.AddRole(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(-5), FInt(0)});
        world.Step();
        const ActionStatus* status = tower.unit->GetActionStatus();
        ASSERT_NE(status, nullptr);
        ASSERT_NE(status->currentAction(), nullptr);
        EXPECT_EQ(status->currentAction()->id.str(), "N0000") << building;
        tower.unit->ArchitectureTurn(hero.unit.get());
        ASSERT_NE(status->currentAction(), nullptr);
        EXPECT_EQ(status->currentAction()->id.str(), "W0100") << building;
        const int32_t turnMs = status->currentAction()->TotalTime();
        const int32_t start = Global::CombatTime;
        while (status->currentAction() != nullptr && status->currentAction()->id.str() == "W0100" &&
               Global::CombatTime - start <= turnMs + 200)
            world.Step();
        ASSERT_NE(status->currentAction(), nullptr);
        EXPECT_EQ(status->currentAction()->id.str(), "N0000") << building;
        EXPECT_GE(Global::CombatTime - start, turnMs) << building;
        EXPECT_FALSE(log.Has(LogType::Warning, "W0100")) << building;
    }
}

// A tower turning to a hero that circles it, every tenth frame.
std::vector<uint64_t> PlayTurret() {
    testing::LogCapture quiet;
    UnitWorld world{83};
    world.startBuffs = false;  // the mechanics alone, no set-up buffs
    auto& tower = world.AddRole(100, WarRoleOwn::RedTeam, WarRoleType::Soldier);
    auto& hero = world.AddRole(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(-5), FInt(0)});
    GameObject::Create("Paokou", tower.object->transform());
    std::vector<uint64_t> hashes;
    for (int f = 1; f <= 60; ++f) {
        if (f % 10 == 0) {
            const int deg = f * 6;
            MoveTo(hero, Vector2d(MathUtility::GetCosValue(deg), MathUtility::GetSinValue(deg)) * FInt(5));
            tower.unit->ArchitectureTurn(hero.unit.get());
        }
        world.Step();
        hashes.push_back(world.Hash());
    }
    EXPECT_EQ(tower.shownEffects.size(), 6u);
    return hashes;
}

TEST(TurretTurn, ATowerFiringRunsAlikeTwice) {
    const auto a = PlayTurret();
    EXPECT_NE(a[9], a[8]);  // the fire action starts
    EXPECT_EQ(a, PlayTurret());
}

}  // namespace
}  // namespace naval
