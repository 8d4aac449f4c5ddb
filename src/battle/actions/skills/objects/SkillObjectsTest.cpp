// The skill objects on the sample data: the registry's pass, mines, frost
// fields and frost paths, each scenario run twice in fresh battles with the
// whole-state hash of every frame compared.

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/objects/FrostArea.h"
#include "battle/actions/skills/objects/Mine.h"
#include "battle/actions/skills/objects/ProtuctManager.h"
#include "battle/actions/skills/objects/SkillObjectHooks.h"
#include "battle/actions/skills/testing/SkillTestSupport.h"
#include "battle/actions/units/ISkillEffectsView.h"
#include "battle/actions/units/testing/FakeUnitRole.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributePool.h"
#include "battle/common/StateHasher.h"
#include "battle/space/BodyBehaviour.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using testing::FakeUnitRole;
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

bool Has(const FakeUnitRole& r, int32_t buff) {
    return r.unit->Buff->HasBuff(buff);
}

int Count(const FakeUnitRole& r, int32_t buff) {
    const auto& b = r.buffAdds;
    return static_cast<int>(std::count(b.begin(), b.end(), buff));
}

void MoveTo(FakeUnitRole& r, Vector2d p) {
    r.unit->Bounding->SetPosition(p);
    r.unit->Position = p;
}

TransformData At(Vector2d p, FInt orientation = FInt::Zero) {
    TransformData t;
    t.Pos = p;
    t.Orientation = orientation;
    return t;
}

// ---- The registry -----------------------------------------------------------------------

// An object that logs its ticks, ends after `life` ticks, and may lay another on its first tick.
class Probe final : public Protuct {
  public:
    Probe(Unit* o, std::vector<std::string>& log, std::string name, int life, bool stoppable,
          ProtuctManager* spawnInto = nullptr)
        : Protuct(o), log_(log), name_(std::move(name)), life_(life), spawnInto_(spawnInto) {
        canStop = stoppable;
        use = true;
    }
    void FixedUpdate() override {
        log_.push_back("tick " + name_);
        if (spawnInto_ != nullptr) {
            spawnInto_->Add(std::make_unique<Probe>(nullptr, log_, name_ + "+", 1, false));
            spawnInto_ = nullptr;
        }
        if (--life_ == 0) ToStop();
    }
    void ToStop() override {
        if (use) log_.push_back("stop " + name_);
        use = false;
    }
    void Hash(StateHasher& h) const override { HashBase(h); }

  private:
    std::vector<std::string>& log_;
    std::string name_;
    int life_;
    ProtuctManager* spawnInto_;
};

class ProtuctManagerTest : public ::testing::Test {
  protected:
    testing::LogCapture log_;
    UnitWorld world{3, false};  // the mechanics alone, no set-up buffs
    std::vector<std::string> log;
};

TEST_F(ProtuctManagerTest, APassTicksNewcomersAndDropsWhatFinishedInIt) {
    ProtuctManager m;
    m.Add(std::make_unique<Probe>(nullptr, log, "a", 1, false, &m));
    m.Add(std::make_unique<Probe>(nullptr, log, "b", 2, false));
    m.FixedUpdate();
    // a finished in its own tick and a+ in the same pass: both gone at its end.
    EXPECT_EQ(log, (std::vector<std::string>{"tick a", "stop a", "tick b", "tick a+", "stop a+"}));
    ASSERT_EQ(m.Count(), 1u);
    log.clear();
    m.FixedUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"tick b", "stop b"}));
    EXPECT_EQ(m.Count(), 0u);
}

TEST_F(ProtuctManagerTest, AnOwnersDeathEndsOnlyItsStoppableObjectsWhichLeaveAtTheNextPass) {
    auto& owner = world.AddRole(1002, WarRoleOwn::RedTeam, WarRoleType::Hero);
    auto& other = world.AddRole(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero);
    ProtuctManager m;
    m.Add(std::make_unique<Probe>(owner.unit.get(), log, "stoppable", 10, true));
    m.Add(std::make_unique<Probe>(owner.unit.get(), log, "lasting", 10, false));
    m.Add(std::make_unique<Probe>(other.unit.get(), log, "other's", 10, true));
    m.Stop(owner.unit.get());
    EXPECT_EQ(log, (std::vector<std::string>{"stop stoppable"}));
    EXPECT_EQ(m.Count(), 3u);
    log.clear();
    m.FixedUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"tick lasting", "tick other's"}));
    EXPECT_EQ(m.Count(), 2u);
    log.clear();
    m.Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"stop other's", "stop lasting"}));
    EXPECT_EQ(m.Count(), 0u);
}

TEST_F(ProtuctManagerTest, EachBattlesServicesHaveTheirOwnObjects) {
    auto& owner = world.AddRole(1002, WarRoleOwn::RedTeam, WarRoleType::Hero);
    world.AddSkills(owner);
    testing::FakeUnitServices otherBattle;
    ASSERT_NE(CreateMine(owner.unit.get(), At({FInt(5), FInt(5)}), 2008, "", 0), nullptr);
    EXPECT_EQ(world.services.Protucts().Count(), 1u);
    EXPECT_EQ(otherBattle.Protucts().Count(), 0u);
    // A mine laid while the other battle is installed goes there, not here.
    UnitServices::Install(&otherBattle);
    CreateMine(owner.unit.get(), At({FInt(5), FInt(5)}), 2008, "", 0);
    UnitServices::Install(&world.services);
    EXPECT_EQ(world.services.Protucts().Count(), 1u);
    EXPECT_EQ(otherBattle.Protucts().Count(), 1u);
    otherBattle.Protucts().Clear();
}

TEST_F(ProtuctManagerTest, ObjectsGiveTheirAttributeSetsBackWhenTheyEnd) {
    auto& owner = world.AddRole(1005, WarRoleOwn::RedTeam, WarRoleType::Hero);
    world.AddSkills(owner);
    const size_t lent = AttributePool::Instance().UsingCount();
    CreateMine(owner.unit.get(), At({FInt(5), FInt(5)}), 2008, "", 0);
    CreateFrostField(owner.unit.get(), At(owner.unit->SkillPos), 2017);
    CreateFrostPath(owner.unit.get(), At(owner.unit->SkillPos), 2017);
    EXPECT_EQ(AttributePool::Instance().UsingCount(), lent + 3);
    world.services.Protucts().Clear();
    EXPECT_EQ(AttributePool::Instance().UsingCount(), lent);
    // Without a landing point nothing is laid and nothing is kept.
    EXPECT_EQ(Mine::Create(world.services.Protucts(), owner.unit.get(), nullptr, 2008, "", 0), nullptr);
    EXPECT_EQ(FrostField::Create(world.services.Protucts(), owner.unit.get(), nullptr, 2017), nullptr);
    EXPECT_EQ(world.services.Protucts().Count(), 0u);
    EXPECT_EQ(AttributePool::Instance().UsingCount(), lent);
}

// ---- Mines ------------------------------------------------------------------------------

// What a mine shows, by the frame it was shown in.
struct MineLooks final : ISkillEffectsView {
    MineLooks() { ISkillEffectsView::Install(this); }
    ~MineLooks() override { ISkillEffectsView::Install(nullptr); }
    void MineFlying(const Mine&, Vector2d from, Vector2d to, float step) override {
        events.push_back(std::to_string(frame) + " fly " + Text(from) + " > " + Text(to) +
                         (std::fabs(step - 20.0f / 30.0f) < 1e-3f ? "" : " step?"));
    }
    void MineLanded(const Mine&, Vector2d at, FInt) override {
        events.push_back(std::to_string(frame) + " land " + Text(at));
    }
    void MineBlast(const Mine&) override { events.push_back(std::to_string(frame) + " blast"); }
    void MineGone(const Mine&) override { events.push_back(std::to_string(frame) + " gone"); }
    static std::string Text(Vector2d p) {
        return std::to_string(p.x.ToInt()) + "," + std::to_string(p.y.ToInt());
    }
    int frame = 0;
    std::vector<std::string> events;
};

struct MineRun {
    std::vector<std::string> looks;
    std::vector<uint64_t> hashes;
    std::vector<int32_t> states;  // after each frame; -1 once removed
    FInt enemyHpBefore, enemyHpAfter, towerHpBefore, towerHpAfter, wildHpBefore, wildHpAfter;
    std::vector<int32_t> enemyBuffs, towerBuffs, wildBuffs;
};

// Hero 1002 (red) lays one mine of skill 2008 at (0, 6) carrying buffs 200802 and 200101; a blue
// hero waits at the landing point with a blue tower and a wild monster beside it.
MineRun PlayMine() {
    testing::LogCapture quiet;
    UnitWorld world{5};
    world.startBuffs = false;  // the mechanics alone, no set-up buffs
    auto& owner = world.AddRole(1002, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(0), FInt(0)});
    auto& enemy = world.AddRole(1005, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(0), FInt(6)});
    auto& tower = world.AddRole(100, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(1), FInt(6)});
    auto& wild = world.AddRole(300, WarRoleOwn::Neutral, WarRoleType::Monster, {FInt(-1), FInt(6)});
    world.AddSkills(owner);
    world.Step();
    MineRun run;
    const size_t e0 = enemy.buffAdds.size();
    const size_t t0 = tower.buffAdds.size();
    const size_t w0 = wild.buffAdds.size();
    run.enemyHpBefore = Hp(enemy);
    run.towerHpBefore = Hp(tower);
    run.wildHpBefore = Hp(wild);
    MineLooks looks;
    EXPECT_NE(CreateMine(owner.unit.get(), At({FInt(0), FInt(6)}), 2008, "200802|200101", 0), nullptr);
    for (int f = 1; f <= 30; ++f) {
        looks.frame = f;
        world.Step();
        ProtuctManager& m = world.services.Protucts();
        run.states.push_back(m.Count() > 0 ? static_cast<Mine*>(m.At(0))->State() : -1);
        run.hashes.push_back(world.Hash());
    }
    run.enemyHpAfter = Hp(enemy);
    run.towerHpAfter = Hp(tower);
    run.wildHpAfter = Hp(wild);
    run.enemyBuffs = Since(enemy, e0);
    run.towerBuffs = Since(tower, t0);
    run.wildBuffs = Since(wild, w0);
    run.looks = looks.events;
    return run;
}

TEST(MineTest, FliesFifteenFramesDetectsAtOnceAndBlastsTwoHundredMsLater) {
    const MineRun a = PlayMine();
    // Frames 1-14 flying, landed at the 15th (500 ms), detection in the first armed frame (16),
    // the fuse's 200 ms end at frame 21, the blast in frame 22, the end in 23.
    std::vector<int32_t> expected(30, -1);
    for (int f = 1; f <= 14; ++f) expected[f - 1] = 0;
    expected[14] = 1;
    for (int f = 16; f <= 20; ++f) expected[f - 1] = 2;
    expected[20] = 3;
    expected[21] = 4;
    EXPECT_EQ(a.states, expected);
    // Its looks: the flight from the owner's skill position in each flying frame, the landed
    // model at the landing point, the blast, and nothing left once it ends.
    std::vector<std::string> looks;
    for (int f = 1; f <= 15; ++f) looks.push_back(std::to_string(f) + " fly 0,0 > 0,6");
    looks.insert(looks.end(), {"15 land 0,6", "22 blast", "23 gone"});
    EXPECT_EQ(a.looks, looks);
    EXPECT_LT(a.enemyHpAfter, a.enemyHpBefore);
    EXPECT_EQ(a.enemyBuffs, (std::vector<int32_t>{200802, 200101}));
    // Towers and wild monsters neither trigger nor take anything (heroes and soldiers only).
    EXPECT_EQ(a.towerHpAfter, a.towerHpBefore);
    EXPECT_EQ(a.wildHpAfter, a.wildHpBefore);
    EXPECT_TRUE(a.towerBuffs.empty());
    EXPECT_TRUE(a.wildBuffs.empty());
    // The blast changes the battle's state; a second battle in the same process runs alike.
    EXPECT_NE(a.hashes[21], a.hashes[20]);
    const MineRun b = PlayMine();
    EXPECT_EQ(a.hashes, b.hashes);
}

TEST(MineTest, AVictimThatLeavesTheTouchCircleInTheFuseIsStillHitInsideTheBlastCircle) {
    testing::LogCapture quiet;
    UnitWorld world{5};
    world.startBuffs = false;  // the mechanics alone, no set-up buffs
    auto& owner = world.AddRole(1002, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(0), FInt(0)});
    auto& enemy = world.AddRole(1005, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(0), FInt(8)});
    auto& far = world.AddRole(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(0), FInt(20)});
    world.AddSkills(owner);
    world.Step();
    const FInt hp = Hp(enemy);
    const size_t e0 = enemy.buffAdds.size();
    const size_t f0 = far.buffAdds.size();
    CreateMine(owner.unit.get(), At({FInt(0), FInt(8)}), 2008, "", 0);
    world.Steps(16);  // detected in frame 16
    // Out of the touch circle (220 / 75 plus the box) but inside the blast circle (250 / 75).
    MoveTo(enemy, {FInt(0), FInt(8) + Global::RangeConversion(FInt(240))});
    world.Steps(10);
    EXPECT_LT(Hp(enemy), hp);
    // An empty buff list gives damage only.
    EXPECT_TRUE(Since(enemy, e0).empty());
    EXPECT_TRUE(Since(far, f0).empty());
    EXPECT_EQ(world.services.Protucts().Count(), 0u);
}

TEST(MineTest, ArmedMinesSeeWhereTheUnitsStandInEachFrame) {
    testing::LogCapture quiet;
    UnitWorld world{5};
    world.startBuffs = false;  // the mechanics alone, no set-up buffs
    auto& owner = world.AddRole(1002, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(0), FInt(0)});
    auto& enemy = world.AddRole(1005, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(0), FInt(30)});
    world.AddRole(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(-20), FInt(6)});
    world.AddSkills(owner);
    world.Step();
    // Three mines in a row along x, all armed after their flight with nobody near.
    const int xs[] = {-10, 0, 10};
    for (const int x : xs) CreateMine(owner.unit.get(), At({FInt(x), FInt(6)}), 2008, "", 0);
    world.Steps(16);
    ProtuctManager& m = world.services.Protucts();
    const auto states = [&m] {
        std::vector<int32_t> out;
        for (size_t i = 0; i < m.Count(); ++i) out.push_back(static_cast<Mine*>(m.At(i))->State());
        return out;
    };
    ASSERT_EQ(states(), (std::vector<int32_t>{1, 1, 1}));
    // The enemy steps onto the last one, then onto the first: each is found in the next frame.
    MoveTo(enemy, {FInt(10), FInt(6)});
    world.Step();
    EXPECT_EQ(states(), (std::vector<int32_t>{1, 1, 2}));
    MoveTo(enemy, {FInt(-10), FInt(6)});
    world.Step();
    EXPECT_EQ(states(), (std::vector<int32_t>{2, 1, 2}));
}

TEST(MineTest, AMineNobodyComesNearGivesUpAfterThirtySecondsWithoutABlast) {
    testing::LogCapture quiet;
    UnitWorld world{5};
    world.startBuffs = false;  // the mechanics alone, no set-up buffs
    auto& owner = world.AddRole(1002, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(0), FInt(0)});
    auto& enemy = world.AddRole(1005, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(0), FInt(30)});
    world.AddSkills(owner);
    world.Step();
    const FInt hp = Hp(enemy);
    const size_t e0 = enemy.buffAdds.size();
    CreateMine(owner.unit.get(), At({FInt(0), FInt(6)}), 2008, "200802", 0);
    // 15 flying frames, then 900 armed frames of 33.3 ms reach 30000 ms; the next frame ends it.
    world.Steps(15 + 899);
    ASSERT_EQ(world.services.Protucts().Count(), 1u);
    EXPECT_EQ(static_cast<Mine*>(world.services.Protucts().At(0))->State(), 1);
    world.Step();
    EXPECT_EQ(static_cast<Mine*>(world.services.Protucts().At(0))->State(), 4);
    world.Step();
    EXPECT_EQ(world.services.Protucts().Count(), 0u);
    EXPECT_EQ(Hp(enemy), hp);
    EXPECT_TRUE(Since(enemy, e0).empty());
}

TEST(MineTest, BuffIdsThatAreNoIntegersAreReportedAndSkipped) {
    testing::LogCapture log;
    UnitWorld world{5};
    world.startBuffs = false;  // the mechanics alone, no set-up buffs
    auto& owner = world.AddRole(1002, WarRoleOwn::RedTeam, WarRoleType::Hero);
    world.AddSkills(owner);
    Mine* m = CreateMine(owner.unit.get(), At({FInt(5), FInt(5)}), 2008, "200802|x1||200101", 0);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->BuffIds(), (std::vector<int32_t>{200802, 200101}));
    EXPECT_TRUE(log.Has(LogType::Error, "\"x1\" is no buff id"));
    // A skill the owner lacks: no buffs at all.
    Mine* blank = CreateMine(owner.unit.get(), At({FInt(5), FInt(5)}), 2017, "200802", 1);
    ASSERT_NE(blank, nullptr);
    EXPECT_TRUE(blank->BuffIds().empty());
}

// ---- Frost field ------------------------------------------------------------------------

struct FieldRun {
    std::vector<uint64_t> hashes;
};

class FrostTest : public ::testing::Test {
  protected:
    testing::LogCapture quiet;
};

// Hero 1005 (red) at the origin, facing +y; in the circle of 700 / 75: a red 1005, a red 1002,
// a blue hero that stays, a blue hero that leaves in frame 10, and a blue hero that came in with
// 500511 from elsewhere and leaves in frame 10 too.
struct FieldWorld {
    UnitWorld world{9, false};  // the mechanics alone, no set-up buffs
    FakeUnitRole& owner = world.AddRole(1005, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(0), FInt(0)});
    FakeUnitRole& ally = world.AddRole(1005, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(3), FInt(0)});
    FakeUnitRole& plainAlly =
        world.AddRole(1002, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(-3), FInt(0)});
    FakeUnitRole& stays = world.AddRole(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(0), FInt(4)});
    FakeUnitRole& leaves = world.AddRole(1004, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(4), FInt(4)});
    FakeUnitRole& preBuffed =
        world.AddRole(1001, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(0), FInt(-4)});
    FieldWorld() {
        world.AddSkills(owner);
        world.Step();
        preBuffed.unit->Buff->AddBuff(FrostArea::kEnemyAuraBuff);
    }
};

TEST_F(FrostTest, AFieldStrikesOnceAndKeepsItsAuraOnlyOnWhomItGaveIt) {
    FieldWorld w;
    const FInt stayHp = Hp(w.stays);
    ASSERT_NE(CreateFrostField(w.owner.unit.get(), At(w.owner.unit->SkillPos), 2017), nullptr);
    w.world.Steps(2);  // new, then the delay
    EXPECT_FALSE(Has(w.stays, FrostArea::kEnemyAuraBuff));
    w.world.Step();  // the first main frame: the strike and the aura
    EXPECT_LT(Hp(w.stays), stayHp);
    EXPECT_TRUE(Has(w.stays, FrostField::kFrozenBuff));
    EXPECT_TRUE(Has(w.stays, FrostArea::kEnemyAuraBuff));
    EXPECT_TRUE(Has(w.leaves, FrostArea::kEnemyAuraBuff));
    EXPECT_EQ(w.stays.shownEffects, (std::vector<std::string>{"Unit_Public_Frozen_Min"}));
    EXPECT_TRUE(Has(w.owner, FrostArea::kAllyAuraBuff));  // the owner is a 1005 too
    EXPECT_TRUE(Has(w.ally, FrostArea::kAllyAuraBuff));
    EXPECT_FALSE(Has(w.plainAlly, FrostArea::kAllyAuraBuff));
    EXPECT_EQ(Count(w.preBuffed, FrostArea::kEnemyAuraBuff), 1);  // not given twice
    const FInt struckHp = Hp(w.stays);

    w.world.Steps(6);
    MoveTo(w.leaves, {FInt(40), FInt(40)});
    MoveTo(w.preBuffed, {FInt(-40), FInt(-40)});
    w.world.Step();
    EXPECT_FALSE(Has(w.leaves, FrostArea::kEnemyAuraBuff));
    // It came in with the buff: leaving does not take it.
    EXPECT_TRUE(Has(w.preBuffed, FrostArea::kEnemyAuraBuff));
    MoveTo(w.leaves, {FInt(4), FInt(4)});
    w.world.Step();
    EXPECT_TRUE(Has(w.leaves, FrostArea::kEnemyAuraBuff));  // back in, given again

    // Main frames 1-60 are battle frames 3-62; the end state takes the aura away in frame 63.
    w.world.Steps(62 - 11);
    EXPECT_EQ(static_cast<FrostField*>(w.world.services.Protucts().At(0))->State(), 3);
    EXPECT_TRUE(Has(w.stays, FrostArea::kEnemyAuraBuff));
    EXPECT_GE(Hp(w.stays), struckHp);  // one strike only
    w.world.Step();
    EXPECT_FALSE(Has(w.stays, FrostArea::kEnemyAuraBuff));
    EXPECT_FALSE(Has(w.leaves, FrostArea::kEnemyAuraBuff));
    EXPECT_FALSE(Has(w.owner, FrostArea::kAllyAuraBuff));
    EXPECT_FALSE(Has(w.ally, FrostArea::kAllyAuraBuff));
    EXPECT_TRUE(Has(w.preBuffed, FrostArea::kEnemyAuraBuff));
    w.world.Step();
    EXPECT_EQ(w.world.services.Protucts().Count(), 0u);
}

TEST_F(FrostTest, AnAuraEndedFromOutsideTakesItsBuffsAway) {
    FieldWorld w;
    CreateFrostField(w.owner.unit.get(), At(w.owner.unit->SkillPos), 2017);
    w.world.Steps(3);
    ASSERT_TRUE(Has(w.stays, FrostArea::kEnemyAuraBuff));
    ASSERT_TRUE(Has(w.ally, FrostArea::kAllyAuraBuff));
    w.world.services.Protucts().Clear();  // the battle's teardown
    EXPECT_FALSE(Has(w.stays, FrostArea::kEnemyAuraBuff));
    EXPECT_FALSE(Has(w.ally, FrostArea::kAllyAuraBuff));
    EXPECT_TRUE(Has(w.preBuffed, FrostArea::kEnemyAuraBuff));
}

TEST_F(FrostTest, AFieldWhoseOwnerDiesInItsDelayEndsBeforeItStrikes) {
    FieldWorld w;
    const FInt hp = Hp(w.stays);
    CreateFrostField(w.owner.unit.get(), At(w.owner.unit->SkillPos), 2017);
    w.world.Step();  // stoppable now
    w.owner.unit->OnDead();
    w.world.Steps(3);
    EXPECT_EQ(w.world.services.Protucts().Count(), 0u);
    EXPECT_EQ(Hp(w.stays), hp);
    EXPECT_FALSE(Has(w.stays, FrostArea::kEnemyAuraBuff));
}

std::vector<uint64_t> PlayField() {
    testing::LogCapture quiet;
    FieldWorld w;
    CreateFrostField(w.owner.unit.get(), At(w.owner.unit->SkillPos), 2017);
    std::vector<uint64_t> hashes;
    for (int f = 1; f <= 70; ++f) {
        if (f == 10) MoveTo(w.leaves, {FInt(40), FInt(40)});
        w.world.Step();
        hashes.push_back(w.world.Hash());
    }
    return hashes;
}

TEST_F(FrostTest, AFieldBattleRunsAlikeTwice) {
    const auto a = PlayField();
    EXPECT_EQ(a, PlayField());
    EXPECT_NE(a[2], a[1]);  // the strike
}

// ---- Frost path -------------------------------------------------------------------------

struct PathRun {
    std::vector<uint64_t> hashes;
    std::vector<int> hurtFrames;
    bool auraAt121 = false;
    bool auraAt122 = false;
    size_t objectsAt123 = 0;
};

// Hero 1005 (red) at the origin facing +y; a blue hero 5 ahead, inside the 300 x 1500 rectangle.
PathRun PlayPath() {
    testing::LogCapture quiet;
    UnitWorld world{13};
    world.startBuffs = false;  // the mechanics alone, no set-up buffs
    auto& owner = world.AddRole(1005, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(0), FInt(0)});
    auto& enemy = world.AddRole(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(0), FInt(5)});
    auto& beside = world.AddRole(1004, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(6), FInt(5)});
    world.AddSkills(owner);
    world.Step();
    const FInt besideHp = Hp(beside);
    EXPECT_NE(CreateFrostPath(owner.unit.get(), At(owner.unit->SkillPos), 2017), nullptr);
    PathRun run;
    FInt last = Hp(enemy);
    for (int f = 1; f <= 123; ++f) {
        world.Step();
        if (Hp(enemy) < last) run.hurtFrames.push_back(f);
        last = Hp(enemy);
        if (f == 121) run.auraAt121 = Has(enemy, FrostArea::kEnemyAuraBuff);
        if (f == 122) run.auraAt122 = Has(enemy, FrostArea::kEnemyAuraBuff);
        run.hashes.push_back(world.Hash());
    }
    run.objectsAt123 = world.services.Protucts().Count();
    EXPECT_EQ(Hp(beside), besideHp);  // outside the rectangle
    EXPECT_FALSE(Has(beside, FrostArea::kEnemyAuraBuff));
    return run;
}

TEST_F(FrostTest, APathStrikesAtZeroOneTwoAndThreeSecondsOfItsMainPhase) {
    const PathRun a = PlayPath();
    // The main phase starts in frame 2; a strike every 30 frames from there, four in all.
    EXPECT_EQ(a.hurtFrames, (std::vector<int>{2, 32, 62, 92}));
    EXPECT_TRUE(a.auraAt121);   // the 120th main frame
    EXPECT_FALSE(a.auraAt122);  // the end state
    EXPECT_EQ(a.objectsAt123, 0u);
    EXPECT_EQ(a.hashes, PlayPath().hashes);
}

}  // namespace
}  // namespace naval
