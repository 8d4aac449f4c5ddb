#include "battle/roles/bt/BattleTrees.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace naval::trees {
namespace {

using bt::Status;

// What the fakes were asked, in order, and how often.
class Calls {
  public:
    void Add(std::string call) {
        ++count_[call];
        log_.push_back(std::move(call));
    }
    int Count(const std::string& call) const {
        auto it = count_.find(call);
        return it == count_.end() ? 0 : it->second;
    }
    std::vector<std::string> Take() { return std::exchange(log_, {}); }

  private:
    std::map<std::string, int> count_;
    std::vector<std::string> log_;
};

struct FakeSoldier : bt::Agent {
    enum class ESoldierStatus { None, Idle, Chase, Aim };
    ESoldierStatus SoldierStatus = ESoldierStatus::None;
    bool canFire = false, inAttack = false, inChase = false, findsTarget = false;
    Calls calls;

    void SetFindTargetRange(int r) { calls.Add("SetFindTargetRange " + std::to_string(r)); }
    void SetChaseRange(int r) { calls.Add("SetChaseRange " + std::to_string(r)); }
    bool IsTargetCanFired() {
        calls.Add("IsTargetCanFired");
        return canFire;
    }
    bool IsTargetInMaxAttackRange() { return inAttack; }
    bool IsTargetInChaseRange() { return inChase; }
    void SetFixedRotation(bool on) { calls.Add(on ? "Fixed" : "Free"); }
    void AimTarget() { calls.Add("AimTarget"); }
    void ChaseTarget() { calls.Add("ChaseTarget"); }
    void Idle() { calls.Add("Idle"); }
    void FindNewTarget() {
        calls.Add("FindNewTarget");
        if (findsTarget) canFire = true;
    }
};

struct FakeMonster : bt::Agent {
    enum class EMonsterStatus { Idle, Fight, Return };
    EMonsterStatus MonsterStatus = EMonsterStatus::Idle;
    bool canFire = true, leash = true, inAttack = true, home = false;
    Calls calls;

    void SetChaseRange(int r) { calls.Add("SetChaseRange " + std::to_string(r)); }
    void SetAssistRange(int r) { calls.Add("SetAssistRange " + std::to_string(r)); }
    bool IsTargetCanFired() { return canFire; }
    bool IsTargetInChaseRange() { return leash; }
    bool IsTargetInMaxAttackRange() { return inAttack; }
    void AimTarget() { calls.Add("AimTarget"); }
    void ChaseTarget() { calls.Add("ChaseTarget"); }
    void ReturnBase() {
        calls.Add("ReturnBase");
        MonsterStatus = EMonsterStatus::Return;
    }
    void CheckReturnStatus() {
        calls.Add("CheckReturnStatus");
        if (home) MonsterStatus = EMonsterStatus::Idle;
    }
};

struct FakeRole {};
struct FakeSkill {};

struct FakePlayer : bt::Agent {
    enum class EPlayerStatus { Idle, Fight, Return, Roam, Wait, Flee };
    // The tree's properties.
    int32_t HpPercent = 0;
    bool IsEnterFountain = false;
    FakeRole* NearestEnemyHero() const { return nearest_; }
    void SetNearestEnemyHero(FakeRole* role) { nearest_ = role; }
    int32_t RouteLineId = -1;
    FakeSkill* tempSkillItem() const { return skill_; }
    void SetTempSkillItem(FakeSkill* skill) { skill_ = skill; }
    int32_t tempValue = 0, tempValue2 = 0;
    EPlayerStatus PlayerStatus = EPlayerStatus::Idle;
    int32_t WaitForGo = 0;

    // What the world answers.
    int32_t hp = 10000;
    bool safe = false, inEnemySight = false, strong = true, teamGuard = false, canFire = false,
         atFront = false;
    // An enemy hero in the hunt's reach, the strength of the side around it (below, the flight's
    // test answers `strong`), and the line where the side sees enemy heroes (0: none seen).
    bool huntTarget = false, strongForHunt = true;
    int32_t seenLine = 0;
    FakeRole enemy;
    FakeSkill skill;
    bool hasSkill = true;
    // Draws by (min, max): queued values, else min.
    std::map<std::pair<int32_t, int32_t>, std::deque<int32_t>> draws;
    std::vector<std::pair<int32_t, int32_t>> drawn;
    Calls calls;
    FakeRole* nearest_ = nullptr;
    FakeSkill* skill_ = nullptr;

    int32_t GenerateRandom(int32_t min, int32_t max) {
        drawn.emplace_back(min, max);
        std::deque<int32_t>& queue = draws[{min, max}];
        if (queue.empty()) return min;
        const int32_t v = queue.front();
        queue.pop_front();
        return v;
    }
    int32_t GetHpPercent() { return hp; }
    Status WaitForHpRecovery() { return HpPercent < 10000 ? Status::Running : Status::Success; }
    bool IsInSafety() { return safe; }
    void UseBackBaseSkill() { calls.Add("UseBackBaseSkill"); }
    Status WaitForBackBase() { return inEnemySight ? Status::Success : Status::Running; }
    void FallBack() { calls.Add("FallBack"); }
    void ShowMessage(const std::string& text) { calls.Add("ShowMessage " + text); }
    bool IsAroundTeamStrongThanEnemy(int range, int rate) {
        calls.Add("Strong " + std::to_string(range) + " " + std::to_string(rate));
        return range == kRobotHuntRange && rate == kRobotHuntRate ? strongForHunt : strong;
    }
    bool FindHuntTarget(int range) { return range == kRobotHuntRange && huntTarget; }
    void ChaseHuntTarget() { calls.Add("ChaseHuntTarget"); }
    int32_t LineOfSeenEnemyHeroes() const { return seenLine != 0 ? seenLine : RouteLineId; }
    bool IsInTeamGuard() { return teamGuard; }
    bool IsTargetCanFired() { return canFire; }
    void AimTarget() { calls.Add("AimTarget"); }
    bool IsAtFront(int d) { return d == 0 && atFront; }
    void Idle() { calls.Add("Idle"); }
    void Roam() { calls.Add("Roam"); }
    void TryBuyEquipment() { calls.Add("TryBuyEquipment"); }
    // A look aims at the enemy and picks the skill when there is one.
    void PickSkillAim() {
        SetNearestEnemyHero(&enemy);
        calls.Add("PickSkillItem enemy");
        SetTempSkillItem(hasSkill ? &skill : nullptr);
    }
    void UseSkillItem(FakeSkill* s, FakeRole* target) {
        calls.Add(s == &skill && target == &enemy ? "UseSkillItem" : "UseSkillItem wrong");
    }
};

struct FakeGame : bt::Agent {};

// A workspace with the battle's trees and an AI tick every ten frames.
class BattleTreesTest : public ::testing::Test {
  protected:
    BattleTreesTest() { RegisterBattleTrees<FakeSoldier, FakeMonster, FakePlayer, FakeGame>(ws); }

    template <class A>
    void Load(A& agent, const char* tree) {
        agent.BindWorkspace(&ws);
        ASSERT_TRUE(agent.LoadTree(tree));
    }
    Status Tick(bt::Agent& agent) {
        ws.SetFrame(frame);
        frame += 10;
        return agent.ExecTree();
    }
    void Ticks(bt::Agent& agent, int n) {
        for (int i = 0; i < n; ++i) EXPECT_EQ(Tick(agent), Status::Running);
    }

    bt::Workspace ws;
    int64_t frame = 3;
};

using Strings = std::vector<std::string>;

TEST_F(BattleTreesTest, TheLoadedTreesAndTowerBTAreRegistered) {
    for (const char* name : {"SoldierBT2", "MonsterBT", "PlayerBT2", "GameBT", "TowerBT"}) {
        EXPECT_TRUE(ws.Has(name)) << name;
    }
    bt::Agent tower;
    Load(tower, "TowerBT");
    EXPECT_EQ(Tick(tower), Status::Success);
}

TEST_F(BattleTreesTest, ASoldiersFirstTickSetsItsRangesAndEntersTheRepeat) {
    FakeSoldier s;
    Load(s, "SoldierBT2");
    EXPECT_EQ(Tick(s), Status::Running);
    EXPECT_EQ(s.calls.Take(), (Strings{"SetFindTargetRange 1500", "SetChaseRange 2000", "IsTargetCanFired",
                                       "FindNewTarget", "IsTargetCanFired", "Free", "Idle"}));
    EXPECT_EQ(Tick(s), Status::Running);
    EXPECT_EQ(s.calls.Take(),
              (Strings{"IsTargetCanFired", "FindNewTarget", "IsTargetCanFired", "Free", "Idle"}));
}

TEST_F(BattleTreesTest, SoldierBranches) {
    struct Case {
        const char* name;
        bool canFire, inAttack, inChase, findsTarget;
        Strings calls;
        FakeSoldier::ESoldierStatus status;
    };
    using S = FakeSoldier::ESoldierStatus;
    const Case cases[] = {
        {"keeps shooting its target",
         true,
         true,
         false,
         false,
         {"IsTargetCanFired", "Fixed", "AimTarget"},
         S::Aim},
        {"a target out of the attack test is searched anew and chased",
         true,
         false,
         true,
         false,
         {"IsTargetCanFired", "FindNewTarget", "IsTargetCanFired", "Free", "ChaseTarget"},
         S::None},
        {"a new target in range is shot without the status",
         false,
         true,
         false,
         true,
         {"IsTargetCanFired", "FindNewTarget", "IsTargetCanFired", "Fixed", "AimTarget"},
         S::None},
        {"a target beyond the chase range: back to the march line",
         true,
         false,
         false,
         false,
         {"IsTargetCanFired", "FindNewTarget", "IsTargetCanFired", "Free", "Idle"},
         S::None},
    };
    for (const Case& c : cases) {
        FakeSoldier s;
        Load(s, "SoldierBT2");
        Tick(s);
        s.calls.Take();
        s.canFire = c.canFire;
        s.inAttack = c.inAttack;
        s.inChase = c.inChase;
        s.findsTarget = c.findsTarget;
        EXPECT_EQ(Tick(s), Status::Running) << c.name;
        EXPECT_EQ(s.calls.Take(), c.calls) << c.name;
        EXPECT_EQ(s.SoldierStatus, c.status) << c.name;
    }
}

TEST_F(BattleTreesTest, MonsterMoods) {
    FakeMonster m;
    Load(m, "MonsterBT");
    EXPECT_EQ(Tick(m), Status::Running);
    EXPECT_EQ(m.calls.Take(), (Strings{"SetChaseRange 1500", "SetAssistRange 700"}));
    Tick(m);
    EXPECT_EQ(m.calls.Take(), Strings{});  // idle: waits to be hurt
    m.MonsterStatus = FakeMonster::EMonsterStatus::Fight;
    Tick(m);
    EXPECT_EQ(m.calls.Take(), Strings{"AimTarget"});
    m.inAttack = false;
    Tick(m);
    EXPECT_EQ(m.calls.Take(), Strings{"ChaseTarget"});
    m.leash = false;
    Tick(m);
    EXPECT_EQ(m.calls.Take(), Strings{"ReturnBase"});
    Tick(m);
    EXPECT_EQ(m.calls.Take(), Strings{"CheckReturnStatus"});
    m.home = true;
    Tick(m);
    Tick(m);
    EXPECT_EQ(m.calls.Take(), Strings{"CheckReturnStatus"});
    EXPECT_EQ(m.MonsterStatus, FakeMonster::EMonsterStatus::Idle);
    // A lost target ends the fight too.
    m.MonsterStatus = FakeMonster::EMonsterStatus::Fight;
    m.leash = true;
    m.canFire = false;
    Tick(m);
    EXPECT_EQ(m.calls.Take(), Strings{"ReturnBase"});
}

// A robot past its start wait, in the given mood, with its first parallel tick done.
class RobotTest : public BattleTreesTest {
  protected:
    void Start(FakePlayer& robot, FakePlayer::EPlayerStatus mood, int32_t hp) {
        robot.PlayerStatus = mood;
        robot.hp = hp;
        Load(robot, "PlayerBT2");
        EXPECT_EQ(Tick(robot), Status::Running);
        // The start: the wait of random[2, 8) frames, then the lane, then the wait.
        EXPECT_EQ(robot.drawn, (std::vector<std::pair<int32_t, int32_t>>{{2, 8}, {1, 5}}));
        EXPECT_EQ(robot.calls.Take(), Strings{});
        EXPECT_EQ(Tick(robot), Status::Running);
    }
    void Start(FakePlayer::EPlayerStatus mood, int32_t hp) { Start(p, mood, hp); }
    FakePlayer p;
};

TEST_F(RobotTest, LowHitPointsWhileRoamingAbortTheRoamOnTheNextTick) {
    for (const int32_t hp : {kRobotLowHp, kRobotLowHp + 1}) {
        SCOPED_TRACE(hp);
        FakePlayer p;
        Start(p, FakePlayer::EPlayerStatus::Roam, 8000);
        EXPECT_EQ(p.calls.Count("Roam"), 1);
        p.hp = hp;
        Tick(p);
        const bool low = hp <= kRobotLowHp;
        EXPECT_EQ(p.HpPercent, hp);
        EXPECT_EQ(p.calls.Count("FallBack"), low ? 1 : 0);
        EXPECT_EQ(p.calls.Count("ShowMessage FallBack"), low ? 1 : 0);
        // Healed again, the roam starts over only when it was aborted.
        p.hp = 8000;
        Tick(p);
        EXPECT_EQ(p.calls.Count("Roam"), low ? 2 : 1);
        EXPECT_EQ(p.PlayerStatus, FakePlayer::EPlayerStatus::Roam);
    }
}

TEST_F(RobotTest, LowHitPointsInSafetyGoBackToBase) {
    p.safe = true;
    Start(FakePlayer::EPlayerStatus::Idle, kRobotLowHp - 500);
    EXPECT_EQ(p.calls.Count("UseBackBaseSkill"), 1);
    Ticks(p, 3);
    EXPECT_EQ(p.calls.Count("UseBackBaseSkill"), 1);
    EXPECT_EQ(p.calls.Count("FallBack"), 0);
    // Seen by the enemy: the skill is given up and the robot falls back.
    p.inEnemySight = true;
    Tick(p);
    EXPECT_EQ(p.calls.Count("FallBack"), 1);
}

TEST_F(RobotTest, TheFountainHoldsTheRobotUntilItsHitPointsAreFull) {
    p.IsEnterFountain = true;
    Start(FakePlayer::EPlayerStatus::Flee, 9999);
    Ticks(p, 5);
    EXPECT_TRUE(p.IsEnterFountain);
    EXPECT_EQ(p.calls.Count("Idle"), 0);
    EXPECT_EQ(p.calls.Count("FallBack"), 0);  // the fountain outranks the flight
    p.draws[{1, 5}] = {3};
    p.hp = 10000;
    Tick(p);
    EXPECT_FALSE(p.IsEnterFountain);
    EXPECT_EQ(p.PlayerStatus, FakePlayer::EPlayerStatus::Idle);
    EXPECT_EQ(p.calls.Count("Idle"), 1);
    // The lane was drawn when the robot came in, not again now.
    EXPECT_EQ(p.RouteLineId, 1);
}

// A look that finds no skill leaves the rest of the robot alone (the mood's 500-frame wait and the
// shopping run on) and is followed by another after its short draw; a look that finds one casts it and
// pauses for its own draw before the next.
TEST_F(RobotTest, ARobotLooksForASkillEverySecondOrTwoAndPausesAfterACast) {
    p.hasSkill = false;
    p.draws[{kRobotLookMin, kRobotLookMax}] = {60, 40, 30};
    p.draws[{kRobotCastPauseMin, kRobotCastPauseMax}] = {100};
    Start(FakePlayer::EPlayerStatus::Idle, 8000);
    // Idle mood: team strong, no target, not at the front: back to the lane and wait 500 frames.
    EXPECT_EQ(p.calls.Count("Idle"), 1);
    // Each wait is drawn on the tick after the last look ended, and a look ends its wait's last tick.
    Ticks(p, 5);
    EXPECT_EQ(p.calls.Count("PickSkillItem enemy"), 0);
    Tick(p);
    EXPECT_EQ(p.calls.Count("PickSkillItem enemy"), 1);
    Ticks(p, 5);
    EXPECT_EQ(p.calls.Count("PickSkillItem enemy"), 2);
    EXPECT_EQ(p.calls.Count("UseSkillItem"), 0);
    // The third look finds a skill: cast, then 100 frames before the next look's draw.
    p.hasSkill = true;
    Ticks(p, 4);
    EXPECT_EQ(p.calls.Count("PickSkillItem enemy"), 3);
    EXPECT_EQ(p.calls.Count("UseSkillItem"), 1);
    Ticks(p, 10);
    EXPECT_EQ(p.calls.Count("PickSkillItem enemy"), 3);
    Ticks(p, 5);
    EXPECT_EQ(p.calls.Count("PickSkillItem enemy"), 4);
    EXPECT_EQ(p.calls.Count("UseSkillItem"), 2);
    // No look cut the mood's wait short: it ends after its 500 frames.
    EXPECT_EQ(p.calls.Count("Idle"), 1);
    Ticks(p, 21);
    EXPECT_EQ(p.calls.Count("Idle"), 2);
}

TEST_F(RobotTest, AUsableSkillIsUsedOnTheNearestEnemyHero) {
    Start(FakePlayer::EPlayerStatus::Idle, 8000);
    Ticks(p, 4);
    EXPECT_EQ(p.calls.Count("UseSkillItem"), 1);
    EXPECT_EQ(p.NearestEnemyHero(), &p.enemy);
}

TEST_F(RobotTest, MoodsChangeByTheirDraws) {
    struct Case {
        const char* name;
        FakePlayer::EPlayerStatus from;
        bool strong, teamGuard, atFront;
        std::map<std::pair<int32_t, int32_t>, std::deque<int32_t>> draws;
        int ticks;
        FakePlayer::EPlayerStatus to;
    };
    using E = FakePlayer::EPlayerStatus;
    const Case cases[] = {
        {"weaker team without guard flees", E::Idle, false, false, false, {}, 0, E::Flee},
        {"at the front with a zero draw roams", E::Idle, true, false, true, {{{0, 4}, {0}}}, 0, E::Roam},
        {"at the front with another draw stays", E::Idle, true, false, true, {{{0, 4}, {1}}}, 0, E::Idle},
        {"waiting: a draw of 3 flees",
         E::Wait,
         true,
         false,
         false,
         {{{300, 900}, {300}}, {{0, 10}, {3}}},
         30,
         E::Flee},
        {"waiting: a draw below 3 away from the front is idle",
         E::Wait,
         true,
         false,
         false,
         {{{300, 900}, {300}}, {{0, 10}, {2}}},
         30,
         E::Idle},
        {"fleeing with a guard and a strong team, draw 0: waits",
         E::Flee,
         true,
         true,
         false,
         {{{0, 10}, {0}}},
         50,
         E::Wait},
        {"roaming, draw 2: roams on", E::Roam, true, false, false, {{{0, 10}, {2}}}, 50, E::Roam},
        {"roaming, draw 5: idle", E::Roam, true, false, false, {{{0, 10}, {5}}}, 50, E::Idle},
    };
    for (const Case& c : cases) {
        FakePlayer robot;
        robot.strong = c.strong;
        robot.teamGuard = c.teamGuard;
        robot.atFront = c.atFront;
        robot.draws = c.draws;
        robot.PlayerStatus = c.from;
        robot.hp = 8000;
        Load(robot, "PlayerBT2");
        Ticks(robot, 2 + c.ticks);
        EXPECT_EQ(robot.PlayerStatus, c.to) << c.name;
    }
}

// An idle robot that sees an enemy hero in reach sails at it while its side is the stronger
// there, and thinks again every few ticks; otherwise it fires from where it stands or marches.
TEST_F(RobotTest, AnIdleRobotHuntsAnEnemyHeroOnlyWhenItsSideIsStronger) {
    struct Case {
        const char* name;
        bool target, strongForHunt, canFire;
        int32_t hp;
        int chases, aims, idles;  // over the first 10 ticks of the repeat
    };
    // A hunt's wait of 30 frames ends on the fourth tick, and the next tick thinks again: a chase
    // every 4 ticks.
    static_assert(kRobotHuntWait == 30);
    const Case cases[] = {
        {"enemy hero in reach, side stronger: hunts", true, true, false, 8000, 3, 0, 0},
        {"enemy hero in reach, side stronger, a target in range: hunts first", true, true, true, 8000, 3, 0,
         0},
        {"enemy hero in reach, side weaker: marches", true, false, false, 8000, 0, 0, 1},
        {"enemy hero in reach, side weaker, a target in range: fires", true, false, true, 8000, 0, 1, 0},
        {"no enemy hero in reach: marches", false, true, false, 8000, 0, 0, 1},
        {"low on hit points: falls back, no hunt", true, true, false, kRobotLowHp, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePlayer robot;
        robot.huntTarget = c.target;
        robot.strongForHunt = c.strongForHunt;
        robot.canFire = c.canFire;
        Start(robot, FakePlayer::EPlayerStatus::Idle, c.hp);
        Ticks(robot, 9);
        EXPECT_EQ(robot.calls.Count("ChaseHuntTarget"), c.chases);
        EXPECT_EQ(robot.calls.Count("AimTarget"), c.aims);
        EXPECT_EQ(robot.calls.Count("Idle"), c.idles);
        EXPECT_EQ(robot.calls.Count("FallBack") > 0, c.hp <= kRobotLowHp);
        EXPECT_EQ(robot.PlayerStatus, FakePlayer::EPlayerStatus::Idle);
    }
}

TEST_F(RobotTest, AMarchingRobotTurnsToAnEnemyHeroThatComesIntoReach) {
    Start(FakePlayer::EPlayerStatus::Idle, 8000);
    EXPECT_EQ(p.calls.Count("Idle"), 1);
    Ticks(p, 5);
    EXPECT_EQ(p.calls.Count("ChaseHuntTarget"), 0);
    // The march's wait ends as soon as an enemy hero is in reach, without waiting its 500 frames,
    // and the next tick hunts.
    p.huntTarget = true;
    Tick(p);
    EXPECT_EQ(p.calls.Count("ChaseHuntTarget"), 0);
    Tick(p);
    EXPECT_EQ(p.calls.Count("ChaseHuntTarget"), 1);
    EXPECT_EQ(p.calls.Count("Idle"), 1);
    // Out of reach again: the hunt's wait runs out and the robot marches again.
    p.huntTarget = false;
    Ticks(p, 4);
    EXPECT_EQ(p.calls.Count("ChaseHuntTarget"), 1);
    EXPECT_EQ(p.calls.Count("Idle"), 2);
}

TEST_F(RobotTest, AMarchingRobotTakesTheLineWhereItsSideSeesEnemyHeroes) {
    struct Case {
        const char* name;
        int32_t seenLine;
        int32_t line;
    };
    // The start draws line 1 (the fake's draws give their minimum).
    const Case cases[] = {{"no enemy hero seen: the drawn line", 0, 1}, {"enemy heroes on line 3", 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePlayer robot;
        robot.seenLine = c.seenLine;
        Start(robot, FakePlayer::EPlayerStatus::Idle, 8000);
        EXPECT_EQ(robot.calls.Count("Idle"), 1);
        EXPECT_EQ(robot.RouteLineId, c.line);
    }
}

TEST_F(BattleTreesTest, GameBTWaitsAMillionFramesAndChangesNothing) {
    FakeGame g;
    Load(g, "GameBT");
    ws.SetFrame(0);
    EXPECT_EQ(g.ExecTree(), Status::Running);
    ws.SetFrame(999998);
    EXPECT_EQ(g.ExecTree(), Status::Running);
    ws.SetFrame(999999);
    EXPECT_EQ(g.ExecTree(), Status::Success);
}

}  // namespace
}  // namespace naval::trees
