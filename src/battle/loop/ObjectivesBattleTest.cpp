// The battlefield objectives together in one long local battle, run twice
// from the same room and the same scripted inputs: the whole-battle hash must
// agree in every frame, and every objective must have happened (each is
// observed through its own manager, so the run cannot pass by doing nothing).
//
// A script acts between frames, the same way in both runs: it sails heroes into
// grass and across an island, plants a timed eye, fires volleys of shells and
// missiles, sinks a camp's monsters and a hero (whose box a hero then picks
// up), holds a hero in a progress point and sinks the towers of the tower
// points with a killer. The script repeats every cycle of 3,000 frames.
//
// Everything is asserted as "it happened", never as exact counts, so that
// units that shoot and die of their own accord do not break the scenario.
//
// Five simulated minutes (9,000 frames) take about 50 s for both runs under
// the sanitizers.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/actions/hits/HitDefinitionManager.h"
#include "battle/actions/skills/SkillManager.h"
#include "battle/actions/units/InvisibleModule.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitEnums.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/attributes/buffs/BuffManager.h"
#include "battle/attributes/buffs/BuffModule.h"
#include "battle/common/BattleSession.h"
#include "battle/economy/ItemBase.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/HeadlessBattle.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/objects/capture/OccupyFunctions.h"
#include "battle/objects/capture/OccupyPointMgr.h"
#include "battle/objects/capture/OccupyPoint_CD.h"
#include "battle/objects/capture/OccupyPoint_Tower.h"
#include "battle/objects/monsters/DropBoxItem.h"
#include "battle/objects/monsters/DropBoxManager.h"
#include "battle/objects/monsters/WildMonsterAreaMgr.h"
#include "battle/objects/projectiles/BulletBase.h"
#include "battle/objects/projectiles/BulletManager.h"
#include "battle/objects/vision/EyesMgr.h"
#include "battle/objects/vision/FountainMgr.h"
#include "battle/objects/vision/GrassMgr.h"
#include "battle/objects/vision/SightStatisticsMgr.h"
#include "battle/roles/PlayerControl.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/space/MapWalls.h"
#include "battle/space/TRoleMirrorMgr.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

constexpr uint32_t kCycle = 3000;
constexpr int kRed = static_cast<int>(WarRoleOwn::RedTeam);
constexpr int kBlue = static_cast<int>(WarRoleOwn::BlueTeam);
constexpr int kNeutral = static_cast<int>(WarRoleOwn::Neutral);
// The aura of the progress points' first function.
constexpr int32_t kPointAura = 201102;

Vector2d At(int x, int y) {
    return Vector2d(FInt(x), FInt(y));
}

// What the run saw of each objective.
struct Seen {
    // Team vision.
    int sightPasses = 0;
    bool redSawBlue = false;
    bool sawNeutral = false;
    int wallHidden = 0;     // a hero in sight range of the other camp, hidden only by a wall
    int clearSeen = 0;      // a hero in sight range with a clear line, in the other camp's list
    int sightMismatch = 0;  // in range with a clear line, yet not listed
    std::string firstMismatch;
    // The (target, observer) pairs with a clear line at the last pass: the pass reads positions
    // before the frame's moves, so a line that has just come clear round an island's corner is
    // judged only from the next pass on.
    std::set<std::pair<int32_t, int32_t>> clearLastPass;
    std::set<int32_t> deadLastFrame;  // heroes revived in a frame were dead at its vision pass
    // Grass and fountains.
    bool inGrass = false;
    bool inFountain = false;
    // Eyes.
    int32_t timedEye = -1;
    bool timedEyeMade = false;
    bool timedEyeExpired = false;
    std::set<int> eyeOwners;  // camps that held a permanent eye
    // Monster camps.
    std::set<int32_t> campKilled;
    std::map<size_t, std::set<int32_t>> killedByCamp;
    bool campRefreshed = false;
    // Drop boxes.
    bool boxAppeared = false;
    bool boxPicked = false;
    // Capture points.
    bool progressCaptured = false;
    bool auraApplied = false;
    std::map<int32_t, int32_t> incomeFirstDue;  // point index -> the income's first due time seen
    bool incomeRunning = false;
    bool towerMade = false;
    bool towerCaptured = false;
    bool towerRemade = false;
    // Projectiles.
    bool shellHit = false;
    bool missileHit = false;
    bool missileFlew = false;
};

// The script's state of one cycle.
struct Script {
    bool campsSunk = false;
    std::map<int32_t, int32_t> towerAtKill;  // point index -> tower role index sunk
    bool hold = false;                       // the local hero takes no input
};

WarRole* Role(int32_t index) {
    return WarRoleMgr::GetInstance().GetWarRole(index);
}

bool Alive(const WarRole* role) {
    return role != nullptr && role->GetUnit() != nullptr && !role->GetUnit()->Dead();
}

// The first living hero of that camp other than `other`.
WarRole* HeroOf(WarRoleOwn own, const WarRole* other = nullptr) {
    for (const int32_t index : WarRoleMgr::GetInstance().GetHeroList()) {
        WarRole* hero = Role(index);
        if (hero != other && Alive(hero) && hero->Own() == own) return hero;
    }
    return nullptr;
}

void Teleport(WarRole* role, Vector2d at) {
    if (Alive(role)) role->SetPoint2d(at);
}

void Volley(bool missiles) {
    BulletManager* bullets = BulletManager::Instance();
    WarRole* hero = WarRoleMgr::GetInstance().GetSelf();
    if (bullets == nullptr || !Alive(hero)) return;
    // The sample fire sets carry no speed, so the volley brings its own.
    AttributeInfo fire(AttributeInfo::GetFullAttrib(7001, 0));
    fire.FinalValue().Set(static_cast<int32_t>(AttributeTarget::MoveSpeed), FInt(1500));
    EquipItem item;
    item.Self = hero;
    item.ItemID = 5001;
    item.ParabolaHeight = 2;
    item.MyAttributeForFire2 = fire;
    if (missiles) item.ModleID = "Missile_Rocket";
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    registry.ForEachRoleIndex([&](int32_t index) {
        WarRole* r = registry.GetWarRole(index);
        if (!Alive(r) || r->Own() == hero->Own()) return;
        bullets->CreateBullet(item, r->GetUnit(), &fire, nullptr, false);
    });
}

bool InGrass(int32_t role) {
    const GrassMgr* grass = GrassMgr::CurrentInstance();
    if (grass == nullptr) return false;
    for (int32_t id = 1; id <= 6; ++id)
        if (const Grass* patch = grass->GetGrassById(id))
            for (const auto& [own, roles] : patch->roleList)
                if (std::find(roles.begin(), roles.end(), role) != roles.end()) return true;
    return false;
}

// After a vision pass: each hero within sight range of a hero of the other camp is seen when
// one such observer has a clear line, and is hidden when every one of them looks through a wall.
void CheckSight(Seen& seen) {
    const SightStatisticsMgr* vision = SightStatisticsMgr::CurrentInstance();
    const MapWalls* walls = TRoleMirrorMgr::GetInstance().Walls();
    if (vision == nullptr) return;
    ++seen.sightPasses;
    seen.redSawBlue = seen.redSawBlue || !vision->GetSightTeamList(kRed, kBlue).empty();
    seen.sawNeutral = seen.sawNeutral || !vision->GetSightTeamList(kRed, kNeutral).empty() ||
                      !vision->GetSightTeamList(kBlue, kNeutral).empty();
    if (walls == nullptr) return;
    const TRoleMirrorMgr& mirror = TRoleMirrorMgr::GetInstance();
    const std::vector<int32_t>& heroes = WarRoleMgr::GetInstance().GetHeroList();
    std::set<std::pair<int32_t, int32_t>> clearNow;
    for (const int32_t t : heroes) {
        const WarRole* target = Role(t);
        if (!Alive(target) || seen.deadLastFrame.contains(t)) continue;
        const Unit* tu = target->GetUnit();
        if (tu->Invisible != nullptr && tu->Invisible->Invisible()) continue;
        // Grass hides a ship from a clear line too.
        if (InGrass(t)) continue;
        int clear = 0, blocked = 0;
        for (const int32_t o : heroes) {
            const WarRole* observer = Role(o);
            if (!Alive(observer) || seen.deadLastFrame.contains(o) || observer->Own() == target->Own())
                continue;
            const SightDetection* sight = observer->GetSightDetection();
            const FInt dis = sight != nullptr ? sight->GetDisF() : FInt::Zero;
            const Vector2d a = observer->GetPoint2d(), b = target->GetPoint2d();
            // A margin on both sides of the edge: positions are read after the frame.
            if ((a - b).LengthSquared() > (dis - FInt(1)) * (dis - FInt(1))) continue;
            const bool wall = walls
                                  ->Linecast(mirror.GetWorldPosition(a), mirror.GetWorldPosition(b),
                                             TRoleMirrorMgr::RaycastMap2D_NoAttack)
                                  .has_value();
            if (wall) {
                ++blocked;
                continue;
            }
            clearNow.insert({t, o});
            if (seen.clearLastPass.contains({t, o})) ++clear;
        }
        const int observerCamp = target->Own() == WarRoleOwn::RedTeam ? kBlue : kRed;
        const bool listed = vision->IsContainsRoleIndex(observerCamp, static_cast<int>(target->Own()), t);
        if (clear > 0 && listed) {
            ++seen.clearSeen;
        } else if (clear > 0) {
            if (seen.sightMismatch++ == 0)
                seen.firstMismatch = "step " + std::to_string(BattleSession::Current().StepCount) + " hero " +
                                     std::to_string(t) + " at " + target->GetPoint2d().ToString();
        } else if (blocked > 0) {
            // Another role of the camp (a soldier, a tower) may still see it.
            if (!listed) ++seen.wallHidden;
        }
    }
    seen.clearLastPass = std::move(clearNow);
}

void Act(uint32_t frame, Script& s, Seen& seen) {
    const uint32_t f = frame % kCycle;
    if (f == 0) s = Script{};
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    WarRole* self = registry.GetSelf();

    // The bases hold out (their health is made whole after every frame), so that the battle
    // lasts its five minutes although the units fire on their own.
    registry.ForEachRoleIndex([&](int32_t index) {
        WarRole* role = registry.GetWarRole(index);
        if (Alive(role) && role->GetUnit()->SubType() == UnitSubType::Base && role->Attrib() != nullptr)
            role->Attrib()->SetHpRatio(FInt::One);
    });

    // Grass: the local hero sits in the first grass patch for two seconds, then in the fountain
    // of the map's first camp (the heroes' spawn points lie beside the fountains, not in them).
    s.hold = (f >= 100 && f < 190) || (f >= 1200 && f < 1600);
    if (f >= 100 && f < 160) Teleport(self, At(33, 61));
    if (f >= 170 && f < 190) Teleport(self, At(10, 10));

    // Walls: a red and a blue hero on both sides of an island (16 apart, inside sight range),
    // then on the same side.
    WarRole* red = HeroOf(WarRoleOwn::RedTeam, self);
    WarRole* blue = HeroOf(WarRoleOwn::BlueTeam, self);
    if (f >= 199 && f <= 259 && f % 10 == 9) {
        Teleport(red, At(122, 109));
        Teleport(blue, At(122, 125));
    }
    if (f >= 299 && f <= 339 && f % 10 == 9) {
        Teleport(red, At(122, 109));
        Teleport(blue, At(124, 105));
    }

    // A timed eye of three seconds.
    if (f == 400) {
        seen.timedEye =
            EyesMgr::GetInstance().CreatEyes(60.0f, 0.0f, 60.0f, WarRoleOwn::RedTeam, 3000, 10.0f);
        seen.timedEyeMade = seen.timedEyeMade || seen.timedEye >= 0;
    }

    // Volleys at every enemy role.
    if (f == 600 || f == 2000) Volley(false);
    if (f == 640 || f == 2040) Volley(true);

    // The first and third camps' groups are sunk once they stand.
    if (!s.campsSunk && f >= 900)
        if (const WildMonsterAreaMgr* areas = WildMonsterAreaMgr::CurrentInstance()) {
            const auto& camps = areas->MonsterAreas();
            for (const size_t c : {size_t{0}, size_t{2}}) {
                if (c >= camps.size()) continue;
                for (const int32_t index : camps[c]->m_RoleList) {
                    WarRole* monster = Role(index);
                    if (!Alive(monster)) continue;
                    seen.campKilled.insert(index);
                    seen.killedByCamp[c].insert(index);
                    monster->GetUnit()->OnDead();
                    s.campsSunk = true;
                }
            }
        }

    // A blue hero is sunk; its box is picked up by the local hero once it can be.
    if (f == 1000)
        if (WarRole* victim = HeroOf(WarRoleOwn::BlueTeam, self)) victim->GetUnit()->OnDead();
    if (const DropBoxManager* boxes = DropBoxManager::CurrentInstance())
        for (const DropBoxItem* box : boxes->LiveBoxes())
            if (box->triggerEnabled && !s.hold) {
                Teleport(self, box->_pos);
                break;
            }

    // The local hero holds the first progress point (a hero of its camp, should it be sunk).
    if (f >= 1200 && f < 1600 && self != nullptr)
        if (const OccupyPointMgr* points = OccupyPointMgr::CurrentInstance())
            if (const OccupyPointBase* point = points->GetPointByIndex(1)) {
                const Vector3d p = point->GetPoint();
                Teleport(Alive(self) ? self : HeroOf(self->Own()), Vector2d(p.x, p.z));
            }

    // The towers of the tower points are sunk, the first by a red hero, the second by a blue one.
    if (f == 1700 || f == 2600)
        if (const OccupyPointMgr* points = OccupyPointMgr::CurrentInstance()) {
            bool redKills = true;
            for (const auto& [index, point] : points->Points()) {
                const auto* tower = dynamic_cast<const OccupyPoint_Tower*>(point.get());
                if (tower == nullptr) continue;
                WarRole* t = Role(tower->tTower);
                // A neutral point goes to red and blue in turn, a held one to the other camp.
                const WarRoleOwn owner = point->GetNowOwn();
                const WarRoleOwn camp = owner == WarRoleOwn::RedTeam    ? WarRoleOwn::BlueTeam
                                        : owner == WarRoleOwn::BlueTeam ? WarRoleOwn::RedTeam
                                        : redKills                      ? WarRoleOwn::RedTeam
                                                                        : WarRoleOwn::BlueTeam;
                redKills = !redKills;
                WarRole* killer = HeroOf(camp);
                if (!Alive(t) || killer == nullptr) continue;
                s.towerAtKill[index] = tower->tTower;
                t->GetUnit()->Killrole = killer;
                t->GetUnit()->OnDead();
            }
        }
}

void Observe(uint32_t frame, const Script& s, Seen& seen) {
    if (BattleSession::Current().StepCount % 10 == 0) CheckSight(seen);

    if (const GrassMgr* grass = GrassMgr::CurrentInstance())
        for (int32_t id = 1; id <= 6; ++id)
            if (const Grass* patch = grass->GetGrassById(id))
                for (const auto& [own, roles] : patch->roleList)
                    seen.inGrass = seen.inGrass || !roles.empty();
    if (const FountainMgr* fountains = FountainMgr::CurrentInstance())
        for (const WarRoleOwn own : {WarRoleOwn::RedTeam, WarRoleOwn::BlueTeam})
            if (const Fountain* fountain = fountains->GetFountainByOwn(own))
                seen.inFountain = seen.inFountain || !fountain->m_EnterList.empty();

    if (const EyesMgr* eyes = EyesMgr::CurrentInstance()) {
        if (seen.timedEye >= 0 && frame % kCycle > 400 && eyes->GetEyes(seen.timedEye) == nullptr)
            seen.timedEyeExpired = true;
        for (int32_t i = 0; i < 64; ++i)
            if (const Eyes* eye = eyes->GetEyes(i); eye != nullptr && eye->btimeMax)
                seen.eyeOwners.insert(static_cast<int>(eye->GetOwn()));
    }

    // A sunk camp whose group stands again.
    if (const WildMonsterAreaMgr* areas = WildMonsterAreaMgr::CurrentInstance())
        for (const auto& [c, killed] : seen.killedByCamp)
            if (c < areas->MonsterAreas().size())
                for (const int32_t index : areas->MonsterAreas()[c]->m_RoleList)
                    if (!killed.contains(index) && Alive(Role(index))) seen.campRefreshed = true;

    if (const DropBoxManager* boxes = DropBoxManager::CurrentInstance())
        for (const DropBoxItem* box : boxes->LiveBoxes()) {
            seen.boxAppeared = true;
            if (box->PickUpPending()) seen.boxPicked = true;
        }

    if (const OccupyPointMgr* points = OccupyPointMgr::CurrentInstance()) {
        for (const auto& [index, point] : points->Points()) {
            if (dynamic_cast<const OccupyPoint_CD*>(point.get()) != nullptr) {
                if (point->GetNowOwn() == WarRoleOwn::Neutral) continue;
                seen.progressCaptured = true;
                if (const std::vector<int32_t>* inside = point->GetNowOwnRoleList())
                    for (const int32_t r : *inside)
                        if (const WarRole* hero = Role(r); Alive(hero) && hero->GetUnit()->Buff &&
                                                           hero->GetUnit()->Buff->HasBuff(kPointAura))
                            seen.auraApplied = true;
                if (const auto* list = points->Functions().GetFuncList(index))
                    for (const auto& factory : *list)
                        if (const auto* income =
                                dynamic_cast<const OccupyFunctionAddMoney*>(factory->pOccupyFunction.get()))
                            if (income->bStartUp) {
                                // Paid: its next due time moved on.
                                const auto [first, added] = seen.incomeFirstDue.emplace(index, income->fTime);
                                if (!added && first->second != income->fTime) seen.incomeRunning = true;
                            }
            } else if (const auto* tower = dynamic_cast<const OccupyPoint_Tower*>(point.get())) {
                if (tower->tTower >= 0) seen.towerMade = true;
                const auto killed = s.towerAtKill.find(index);
                if (killed == s.towerAtKill.end()) continue;
                if (point->GetNowOwn() != WarRoleOwn::Neutral) seen.towerCaptured = true;
                if (tower->tTower >= 0 && tower->tTower != killed->second && Alive(Role(tower->tTower)))
                    seen.towerRemade = true;
            }
        }
    }

    if (const BulletManager* bullets = BulletManager::Instance()) {
        for (const BulletBase* b : bullets->InUse(BulletManager::EmptyModel))
            seen.shellHit = seen.shellHit || b->Hits > 0;
        for (const BulletBase* b : bullets->InUse("Missile_Rocket")) {
            seen.missileFlew = true;
            seen.missileHit = seen.missileHit || b->Hits > 0;
        }
    }
}

struct Run {
    HeadlessBattleResult result;
    Seen seen;
};

Run Battle(uint32_t frames) {
    Run run;
    Script script;
    const ScriptedInput::Script wander = ScriptedInput::Wander();
    ScriptedInput input([&](uint32_t n) -> std::optional<HandleClass> {
        if (script.hold) return HandleClass{};
        return wander(n);
    });
    HeadlessBattleOptions o;
    o.dataDir = testing::LoopSourceDir() / "data";
    o.frames = frames;
    o.input = &input;
    // What the frame did is observed before the script moves anything for the next one.
    o.onFrame = [&](uint32_t frame) {
        Observe(frame, script, run.seen);
        Act(frame, script, run.seen);
        run.seen.deadLastFrame.clear();
        for (const int32_t hero : WarRoleMgr::GetInstance().GetHeroList())
            if (!Alive(Role(hero))) run.seen.deadLastFrame.insert(hero);
    };
    run.result = RunHeadlessBattle(o);
    return run;
}

void ExpectEveryObjective(const Seen& s) {
    EXPECT_GT(s.sightPasses, 0);
    EXPECT_TRUE(s.redSawBlue);
    EXPECT_TRUE(s.sawNeutral);
    EXPECT_GT(s.wallHidden, 0) << "no hero was ever hidden by a wall alone";
    EXPECT_GT(s.clearSeen, 0);
    EXPECT_EQ(s.sightMismatch, 0) << "a hero in range with a clear line went unseen, first: "
                                  << s.firstMismatch;
    EXPECT_TRUE(s.inGrass);
    EXPECT_TRUE(s.inFountain);
    EXPECT_TRUE(s.timedEyeMade);
    EXPECT_TRUE(s.timedEyeExpired);
    EXPECT_TRUE(s.eyeOwners.contains(kRed) || s.eyeOwners.contains(kBlue))
        << "no captured point made its eye";
    EXPECT_FALSE(s.campKilled.empty());
    EXPECT_TRUE(s.campRefreshed) << "no sunk camp came back after its cool-down";
    EXPECT_TRUE(s.boxAppeared);
    EXPECT_TRUE(s.boxPicked);
    EXPECT_TRUE(s.progressCaptured);
    EXPECT_TRUE(s.auraApplied);
    EXPECT_TRUE(s.incomeRunning);
    EXPECT_TRUE(s.towerMade);
    EXPECT_TRUE(s.towerCaptured);
    EXPECT_TRUE(s.towerRemade);
    EXPECT_TRUE(s.missileFlew);
    EXPECT_TRUE(s.shellHit);
    EXPECT_TRUE(s.missileHit);
}

void TwoRunsAgree(uint32_t frames) {
    testing::LogCapture log;
    // The role tests before this one leave handles in the process-wide managers.
    SkillManager::Instance().Clear();
    BuffManager::Instance().Clear();
    HitDefinitionManager::Instance().Clear();
    const Run a = Battle(frames);
    const Run b = Battle(frames);
    ASSERT_TRUE(a.result.started && b.result.started);
    EXPECT_FALSE(a.result.diverged) << a.result.divergedError;
    // The bases hold out: both runs last every frame.
    EXPECT_FALSE(a.result.gameOver || b.result.gameOver);
    ASSERT_EQ(a.result.hashes.size(), frames);
    ASSERT_EQ(b.result.hashes.size(), frames);
    for (size_t i = 0; i < a.result.hashes.size(); ++i)
        ASSERT_EQ(a.result.hashes[i], b.result.hashes[i])
            << "first difference in frame " << a.result.frameNumbers[i];
    ExpectEveryObjective(a.seen);
    // What the runs saw is theirs alike.
    EXPECT_EQ(a.seen.wallHidden, b.seen.wallHidden);
    EXPECT_EQ(a.seen.campKilled, b.seen.campKilled);
    EXPECT_EQ(a.seen.eyeOwners, b.seen.eyeOwners);
    // Every manager went with its battle.
    EXPECT_EQ(SightStatisticsMgr::CurrentInstance(), nullptr);
    EXPECT_EQ(EyesMgr::CurrentInstance(), nullptr);
    EXPECT_EQ(OccupyPointMgr::CurrentInstance(), nullptr);
    EXPECT_EQ(WildMonsterAreaMgr::CurrentInstance(), nullptr);
    EXPECT_EQ(DropBoxManager::CurrentInstance(), nullptr);
    EXPECT_EQ(BulletManager::Instance(), nullptr);
}

// A fallen base pauses the step and ends the battle; the next battle of the process must run
// like a fresh one, not stay paused.
TEST(ObjectivesBattleTest, ABattleAfterAFallenBaseRunsLikeAFreshOne) {
    testing::LogCapture log;
    const auto run = [](bool sinkBase) {
        ScriptedInput input(ScriptedInput::Wander());
        HeadlessBattleOptions o;
        o.dataDir = testing::LoopSourceDir() / "data";
        o.frames = sinkBase ? 2000 : 120;
        o.input = &input;
        if (sinkBase)
            o.onFrame = [](uint32_t frame) {
                if (frame != 30) return;
                WarRoleMgr& registry = WarRoleMgr::GetInstance();
                registry.ForEachRoleIndex([&](int32_t index) {
                    WarRole* role = registry.GetWarRole(index);
                    if (Alive(role) && role->Own() == WarRoleOwn::BlueTeam &&
                        role->GetUnit()->SubType() == UnitSubType::Base)
                        role->GetUnit()->OnDead();
                });
            };
        return RunHeadlessBattle(o);
    };
    const HeadlessBattleResult before = run(false);
    const HeadlessBattleResult fallen = run(true);
    const HeadlessBattleResult after = run(false);
    EXPECT_TRUE(fallen.gameOver);
    EXPECT_EQ(fallen.defeated, WarRoleOwn::BlueTeam);
    EXPECT_LT(fallen.hashes.size(), 2000u);
    EXPECT_FALSE(after.gameOver);
    ASSERT_EQ(before.hashes.size(), 120u);
    EXPECT_EQ(after.hashes, before.hashes);
}

// The own input of a wandering hero that sinks the red base inside its 30th frame, as a
// battle's last shot would.
class SinkingTheBase final : public IBattleInput {
  public:
    void Init() override {
        wander_.Init();
        steps_ = 0;
    }
    void UpdateFunction() override {
        wander_.UpdateFunction();
        if (++steps_ != 30) return;
        WarRoleMgr& registry = WarRoleMgr::GetInstance();
        registry.ForEachRoleIndex([&](int32_t index) {
            WarRole* role = registry.GetWarRole(index);
            if (Alive(role) && role->Own() == WarRoleOwn::RedTeam &&
                role->GetUnit()->SubType() == UnitSubType::Base)
                role->GetUnit()->OnDead();
        });
    }

  private:
    ScriptedInput wander_{ScriptedInput::Wander()};
    int steps_ = 0;
};

// The summary's last hash is the last frame's, whether every frame is hashed (a trace) or not:
// for a run cut by its step count and for one that a fallen base ends.
TEST(ObjectivesBattleTest, TheLastHashIsTheLastFramesWithOrWithoutEveryFrameHashed) {
    testing::LogCapture log;
    for (const bool sinkBase : {false, true}) {
        SCOPED_TRACE(sinkBase ? "a fallen base" : "the step count");
        const auto run = [sinkBase](bool everyFrame) {
            ScriptedInput wander(ScriptedInput::Wander());
            SinkingTheBase sinking;
            HeadlessBattleOptions o;
            o.dataDir = testing::LoopSourceDir() / "data";
            o.frames = sinkBase ? 2000 : 90;
            o.input = sinkBase ? static_cast<IBattleInput*>(&sinking) : &wander;
            o.hashEveryFrame = everyFrame;
            return RunHeadlessBattle(o);
        };
        const HeadlessBattleResult every = run(true);
        const HeadlessBattleResult last = run(false);
        EXPECT_EQ(every.gameOver, sinkBase);
        ASSERT_FALSE(every.hashes.empty());
        ASSERT_EQ(last.hashes.size(), 1u);
        EXPECT_EQ(last.frameNumbers, every.frameNumbers);
        EXPECT_EQ(last.hashes.back(), every.hashes.back());
    }
}

TEST(ObjectivesBattleTest, FiveMinutesOfEveryObjectiveAgreeInEveryFrame) {
    TwoRunsAgree(3 * kCycle);
}

}  // namespace
}  // namespace naval
