// The skills in the running local battle, with the services the battle scene installs itself:
// the stages' target searches, the role's forced targets and state display as the buff effects
// reach them, the script commands of the sample records, and every attribute kept within its
// maximum over whole battles.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/skills/SkillProcess.h"
#include "battle/actions/skills/SkillReleaseData.h"
#include "battle/actions/skills/objects/Mine.h"
#include "battle/actions/skills/objects/ProtuctManager.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/attributes/buffs/BuffManager.h"
#include "battle/attributes/buffs/BuffModule.h"
#include "battle/attributes/buffs/BuffRecords.h"
#include "battle/common/BattleCensus.h"
#include "battle/loop/BattleCensusScan.h"
#include "battle/loop/HeadlessBattle.h"
#include "battle/loop/RoomManager.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/roles/IRoleView.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/roles/ai/UnitAI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// The view calls the role makes, recorded (a battle view would draw them).
class RecordingRoleView final : public IRoleView {
  public:
    RecordingRoleView() { IRoleView::Install(this); }
    ~RecordingRoleView() override { IRoleView::Install(nullptr); }
    RecordingRoleView(const RecordingRoleView&) = delete;
    RecordingRoleView& operator=(const RecordingRoleView&) = delete;

    bool HasTopUIFor(const WarRole&, UnitMainType) const override { return true; }
    void ShowState(WarRole& r, std::string_view name, int32_t durationMs) override {
        states.push_back(std::to_string(r.GetRoleIndex()) + " " + std::string(name) + " " +
                         std::to_string(durationMs));
    }
    void ShowSkillTip(WarRole& r, const SkillReleaseData& data) override {
        tips.push_back({r.GetRoleIndex(), static_cast<int32_t>(data.Type)});
        tipRanges.push_back(data.ReleaseRange);
    }

    std::vector<std::string> states;
    std::vector<std::pair<int32_t, int32_t>> tips;
    std::vector<FInt> tipRanges;
};

WarRole* Protagonist() {
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    return registry.GetWarRole(registry.GetProtagonistIndex());
}

// The first living role of another side than own whose unit has that main type.
WarRole* FirstOther(WarRoleOwn own, UnitMainType type) {
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    for (const int32_t index : registry.GetRoleList()) {
        WarRole* role = registry.GetWarRole(index);
        const Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
        if (unit != nullptr && !unit->Dead() && role->m_Own != own && unit->MainType() == type) return role;
    }
    return nullptr;
}

// The first living robot hero sailing that ship (unit id).
WarRole* RobotOf(int32_t unitId) {
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    for (const int32_t index : registry.GetHeroList()) {
        WarRole* role = registry.GetWarRole(index);
        const Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
        if (unit != nullptr && !unit->Dead() && role->IsAI && unit->UnitID() == unitId) return role;
    }
    return nullptr;
}

// The mines on the battlefield, in the order they were laid.
std::vector<const Mine*> Mines() {
    std::vector<const Mine*> out;
    const ProtuctManager& objects = UnitServices::Current().Protucts();
    for (size_t i = 0; i < objects.Count(); ++i)
        if (const auto* mine = dynamic_cast<const Mine*>(objects.At(i))) out.push_back(mine);
    return out;
}

class SkillBattleTest : public ::testing::Test {
  protected:
    // Steps the battle with other roles held where they were put (their AI would sail them away).
    void StepHolding(int frames, WarRole* held, Vector2d at) {
        for (int i = 0; i < frames; ++i) {
            held->SetPoint2d(at);
            world.Step();
        }
    }

    // A room whose robots sail both the gunboat and the sea man, whose far skills the tests cast.
    struct Room {
        Room() { RoomManager::roomId = 101; }
        ~Room() { RoomManager::roomId = before; }
        uint32_t before = RoomManager::roomId;
    } room;
    testing::LogCapture log;
    testing::LoopWorld world{{.noServer = true}};
};

TEST_F(SkillBattleTest, EveryHeroSkillFindsTheEnemyItsStageNamesAndNoneOfItsOwnSide) {
    world.Start();
    world.Step();
    WarRole* hero = Protagonist();
    ASSERT_NE(hero, nullptr);
    WarRole* enemy = FirstOther(hero->m_Own, UnitMainType::Hero);
    ASSERT_NE(enemy, nullptr);
    // Three world units off the own hero: inside every stage's reach and the side's sight (the
    // sight list is refreshed every tenth frame).
    const Vector2d beside = hero->GetPoint2d() + Vector2d(FInt(3), FInt::Zero);
    StepHolding(12, enemy, beside);
    const std::vector<SkillItem*> skills = hero->Skill()->GetUnitSkill();
    ASSERT_EQ(skills.size(), 3u);
    for (SkillItem* skill : skills) {
        SCOPED_TRACE("skill " + std::to_string(skill->ID()));
        const std::vector<Unit*>* targets = skill->GetTaget(false);
        ASSERT_NE(targets, nullptr);
        if (skill->SameCamp()) {
            // A skill on the own ship (the gunboat's emergency repair) takes no enemy.
            for (const Unit* t : *targets) EXPECT_EQ(t->Camp(), hero->GetUnit()->Camp());
            continue;
        }
        EXPECT_NE(std::find(targets->begin(), targets->end(), enemy->GetUnit()), targets->end());
        for (const Unit* t : *targets) EXPECT_NE(t->Camp(), hero->GetUnit()->Camp());
    }
}

TEST_F(SkillBattleTest, AFocusGroupReachesANonHerosAIAndATauntShowsOnTheTauntedRole) {
    RecordingRoleView view;
    world.Start();
    world.Step(30);
    WarRole* hero = Protagonist();
    ASSERT_NE(hero, nullptr);
    WarRole* tower = FirstOther(hero->m_Own, UnitMainType::Architecture);
    ASSERT_NE(tower, nullptr);
    const auto* ai = dynamic_cast<const UnitAI*>(tower->GetUnitAI());
    ASSERT_NE(ai, nullptr);
    // As the unit's focus fire and the taunt effect call them: through the unit's view of its role.
    IUnitRole& role = *tower;
    role.SetForceTarget(std::vector<Unit*>{hero->GetUnit()});
    EXPECT_EQ(ai->curAimTarget, hero->GetUnit());
    role.ShowState("State_Taunt", 2500);
    EXPECT_EQ(view.states,
              (std::vector<std::string>{std::to_string(tower->GetRoleIndex()) + " State_Taunt 2500"}));
    // A hero's list is its unit's own.
    IUnitRole& own = *hero;
    own.SetForceTarget(std::vector<Unit*>{tower->GetUnit()});
    EXPECT_EQ(hero->GetUnit()->ForceTargetList, std::vector<Unit*>{tower->GetUnit()});
    own.SetForceTarget(std::vector<Unit*>{});
    EXPECT_TRUE(hero->GetUnit()->ForceTargetList.empty());
}

TEST_F(SkillBattleTest, TheSampleRecordsScriptCommandsReachTheRole) {
    RecordingRoleView view;
    std::vector<std::string> messages;
    SceneObjSprite::Handlers().ShowMessage = [&](const std::string& text) { messages.push_back(text); };
    world.Start();
    world.Step();
    WarRole* hero = Protagonist();
    ASSERT_NE(hero, nullptr);

    // The buff's script: its tip on this device and the cheer, both from the closed table.
    hero->GetUnit()->Buff->AddBuff(201306);
    world.Step(2);
    const TAction::Buff* command = BuffManager::Instance().GetBuffInfo(201306);
    ASSERT_NE(command, nullptr);
    // Its description, or its name where it has none.
    EXPECT_EQ(messages, (std::vector<std::string>{command->Desc.IsNullOrEmpty() ? command->Name.str()
                                                                                : command->Desc.str()}));
    EXPECT_FALSE(log.Has(LogType::Error, "不在允许列表"));

    // The third slot skill's action (as its stage plays it) shows that skill's aim tip.
    const std::vector<SkillItem*> skills = hero->Skill()->GetUnitSkill();
    ASSERT_EQ(skills.size(), 3u);
    SkillItem* third = skills[2];
    hero->GetUnit()->PlaySkill(third, "K0003", nullptr);
    for (int i = 0; i < 90 && view.tips.empty(); ++i) world.Step();
    ASSERT_EQ(view.tips.size(), 1u) << "hero " << hero->GetUnit()->UnitID();
    EXPECT_EQ(view.tips[0].first, hero->GetRoleIndex());
    EXPECT_EQ(view.tips[0].second, static_cast<int32_t>(third->Process()->GetReleaseData().Type));

    // An external skill is the bag's item skill of that number: it is cast. The telescope the ship
    // starts with gives the first (its devour); the focus added here is the second.
    hero->Skill()->AddSkill(2019, SkillSource::Item);
    SkillItem* focus = hero->Skill()->GetSkillItem(2019);
    ASSERT_NE(focus, nullptr);
    hero->RoleObject()->SendMessage("OnExternalSkill", std::string("3"));
    EXPECT_FALSE(focus->IsReleaseing());
    hero->RoleObject()->SendMessage("OnExternalSkill", std::string("2"));
    EXPECT_TRUE(focus->IsReleaseing());
    hero->RoleObject()->SendMessage("ShowTip", std::string("x"));
    EXPECT_TRUE(log.Has(LogType::Error, "脚本命令参数不是编号，已跳过: ShowTip(x)"));
    SceneObjSprite::Handlers().ShowMessage = nullptr;
}

// A skill's aim on the sea reaches as far as its cast does, not as far as the robots' band for
// casting it: the third slots' cylinders 4 units round the ship, where the gunboat's missiles find
// their targets within 30 units and the sea man's blink moves him 28; the first slots' fans as far as
// they hit, but the sea man's boarding as far as it looks for the ship it boards (18), and a repair on
// the own ship nowhere. In table units (75 a
// world unit).
TEST_F(SkillBattleTest, TheAimOfASkillShowsHowFarItsCastReaches) {
    RecordingRoleView view;
    world.Start();
    world.Step();
    struct Case {
        int32_t ship;
        int32_t skill;
        int32_t reach;
    } const cases[] = {{1001, 2004, 0}, {1001, 2006, 2250}, {1002, 2007, 1350}, {1002, 2009, 2100}};
    for (const Case& c : cases) {
        SCOPED_TRACE("skill " + std::to_string(c.skill));
        WarRole* robot = RobotOf(c.ship);
        ASSERT_NE(robot, nullptr);
        view.tipRanges.clear();
        robot->ShowSkillTip(c.skill);
        ASSERT_EQ(view.tipRanges.size(), 1u);
        EXPECT_EQ(view.tipRanges[0], FInt(c.reach));
    }
    // A third slot whose stage only strikes round the ship (the stealth ship's), given to the own
    // hero and aimed as its button is held.
    WarRole* hero = Protagonist();
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(hero->GetUnit()->Control());
    hero->Skill()->AddSkill(2003, SkillSource::Item);
    ASSERT_NE(hero->Skill()->GetSkillItem(2003), nullptr);
    view.tipRanges.clear();
    WarAPI::PressSkill(hero, 2003, SkillSource::Item, InputData{});
    ASSERT_EQ(view.tipRanges.size(), 1u);
    EXPECT_EQ(view.tipRanges[0], FInt(300));
    // The battle's own release data keeps the larger of the two, which the robots read.
    EXPECT_EQ(hero->Skill()->GetSkillItem(2003)->Process()->GetReleaseData().ReleaseRange, FInt(2250));
}

// The first skill a robot may cast, in slot order and then its items', at the nearest enemy hero
// inside the skill's reach; the slots reach ever farther (the first as far as its guns, the sea man's
// boarding 18 units, the second 20 units, the third 30), and a skill on the own ship needs no reach: the gunboat's emergency repair comes
// first wherever the enemy is, then, while it cools down, its shield, its missile salvo and beyond them,
// up to 40 units, the telescope's devour. The sea man lays his mine field, which lies 14 units ahead, at an
// enemy up to 30 units off; while it cools down his third slot, the blink, leaps by its reach of 28 units at
// an enemy beyond his second slot's ring and lands beside it.
TEST_F(SkillBattleTest, RobotsCastEachSlotInItsOwnBandOfDistanceAndTheirItemsBeyond) {
    world.Start();
    world.Step();
    struct Distance {
        int units;
        int32_t skill;
    };
    struct Case {
        int32_t ship;
        int32_t castFirst;  // a skill cast before the distances are tried (0: none)
        std::vector<Distance> distances;
    } const cases[] = {
        {1001, 0, {{3, 2004}, {60, 2004}}},
        {1001, 2004, {{3, 2005}, {19, 2005}, {21, 2006}, {29, 2006}, {31, 2021}, {39, 2021}, {41, 0}}},
        {1002, 0, {{3, 2007}, {17, 2007}, {19, 2008}, {21, 2008}, {29, 2008}, {31, 2021}, {39, 2021}, {41, 0}}},
        {1002, 2008, {{3, 2007}, {21, 2009}, {27, 2009}, {29, 2021}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ship " + std::to_string(c.ship) + " after " + std::to_string(c.castFirst));
        WarRole* robot = RobotOf(c.ship);
        ASSERT_NE(robot, nullptr);
        WarRole* enemy = FirstOther(robot->m_Own, UnitMainType::Hero);
        ASSERT_NE(enemy, nullptr);
        const auto* ai = dynamic_cast<const UnitAI*>(robot->GetUnitAI());
        ASSERT_NE(ai, nullptr);
        if (c.castFirst != 0) {
            WarAPI::ReleaseSkill(robot, c.castFirst, 0);
            world.Step(3);
            const SkillItem* cast = robot->Skill()->GetSkillItem(c.castFirst);
            ASSERT_NE(cast, nullptr);
            ASSERT_FALSE(cast->CanPressOnAI()) << "the first cast did not start";
        }
        const Vector2d at = robot->GetPoint2d();
        for (const Distance& d : c.distances) {
            enemy->SetPoint2d(at + Vector2d(FInt(d.units), FInt::Zero));
            const std::vector<SkillItem*> usable = ai->UsableSkillItems(enemy);
            const SkillItem* chosen = usable.empty() ? nullptr : usable.front();
            EXPECT_EQ(chosen != nullptr ? chosen->ID() : 0, d.skill) << d.units << " units off";
        }
    }
}

// The sea man's boarding takes the enemy ship beside him into a duel that holds both: his moves stop,
// the boarded ship's guns and skills are stopped, and the census sees the boarding and the duel.
TEST_F(SkillBattleTest, ABoardingHoldsTheBoardedShipAndTheCensusSeesIt) {
    world.Start();
    // Past the spawn protection of every ship.
    world.Step(120);
    WarRole* robot = RobotOf(1002);
    ASSERT_NE(robot, nullptr);
    WarRole* enemy = FirstOther(robot->m_Own, UnitMainType::Hero);
    ASSERT_NE(enemy, nullptr);
    BattleCensus* census = BattleCensus::Current();
    ASSERT_NE(census, nullptr);
    const int64_t boardingBefore = census->MechanicFrames(CensusMechanic::Boarding);
    // Beside the robot, long enough to be in its side's sight (refreshed every tenth frame).
    const Vector2d beside = robot->GetPoint2d() + Vector2d(FInt(3), FInt::Zero);
    StepHolding(12, enemy, beside);
    WarAPI::ReleaseSkill(robot, 2007, UnitAI::AimAngle(robot->GetPoint2d(), beside));
    bool held = false;
    for (int i = 0; i < 60 && !held; ++i) {
        enemy->SetPoint2d(beside);
        world.Step();
        const Unit* boarded = enemy->GetUnit();
        held = boarded != nullptr && boarded->OnDuel && boarded->BanSkill;
    }
    ASSERT_TRUE(held) << "the boarding never held the enemy ship";
    EXPECT_TRUE(robot->GetUnit()->OnDuel);
    // The frame scan that a census run makes after every frame.
    ScanCensusFrame();
    EXPECT_GT(census->MechanicFrames(CensusMechanic::Boarding), boardingBefore);
    EXPECT_GT(census->MechanicFrames(CensusMechanic::Duel), 0);
}

// The ironclad's taunt takes hold of the enemy ship beside it while its side sees three enemy ships that
// the registry lists before that one, out of the taunt's reach: the stage's limit of three counts the
// units within its reach, not the first three the side sees.
TEST_F(SkillBattleTest, ATauntTakesHoldOfTheEnemyBesideItWhateverItsSideSeesElsewhere) {
    world.Start();
    // Past the spawn protection of every ship.
    world.Step(120);
    WarRole* robot = RobotOf(1003);
    ASSERT_NE(robot, nullptr);
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    std::vector<WarRole*> enemies;
    WarRole* mate = nullptr;
    for (const int32_t index : registry.GetHeroList()) {
        WarRole* role = registry.GetWarRole(index);
        if (role == nullptr || role->GetUnit() == nullptr || role->GetUnit()->Dead()) continue;
        if (role->m_Own != robot->m_Own)
            enemies.push_back(role);
        else if (role != robot && mate == nullptr)
            mate = role;
    }
    ASSERT_GE(enemies.size(), 4u);
    ASSERT_NE(mate, nullptr);
    WarRole* enemy = enemies.back();
    const Vector2d at = robot->GetPoint2d();
    const Vector2d beside = at + Vector2d(FInt(4), FInt::Zero);
    const Vector2d away = at + Vector2d(FInt::Zero, FInt(40));
    const auto hold = [&] {
        enemy->SetPoint2d(beside);
        mate->SetPoint2d(away);
        for (size_t k = 0; k + 1 < enemies.size(); ++k)
            enemies[k]->SetPoint2d(away + Vector2d(FInt(static_cast<int>(k)), FInt(2)));
    };
    // Long enough for the side's sight (refreshed every tenth frame) to hold them all.
    for (int i = 0; i < 12; ++i) {
        hold();
        world.Step();
    }
    WarAPI::ReleaseSkill(robot, 2011, UnitAI::AimAngle(at, beside));
    bool taunted = false;
    for (int i = 0; i < 30 && !taunted; ++i) {
        hold();
        world.Step();
        const Unit* u = enemy->GetUnit();
        taunted = u != nullptr && u->Buff && u->Buff->GetBuff(201103) != nullptr;
    }
    EXPECT_TRUE(taunted) << "the taunt never took hold of the enemy ship beside it";
}

// The census's taunted frames are the taunt's hold on the ship it took, not any forced target: focus fire
// sets a ship's forced targets as well, and a ship that only focuses its fire is no taunted one.
TEST_F(SkillBattleTest, TheCensusCountsATauntsHoldAndNotAFocusedShipAsTaunted) {
    world.Start();
    // Past the spawn protection of every ship.
    world.Step(120);
    WarRole* robot = RobotOf(1003);
    ASSERT_NE(robot, nullptr);
    WarRole* enemy = FirstOther(robot->m_Own, UnitMainType::Hero);
    ASSERT_NE(enemy, nullptr);
    BattleCensus* census = BattleCensus::Current();
    ASSERT_NE(census, nullptr);
    // The taunted frames one scan of the battle adds.
    const auto scanned = [&] {
        const int64_t before = census->MechanicFrames(CensusMechanic::Taunted);
        ScanCensusFrame();
        return census->MechanicFrames(CensusMechanic::Taunted) - before;
    };
    const int64_t untouched = scanned();
    // As focus fire locks the enemy ship's guns on the ironclad.
    IUnitRole& focusing = *enemy;
    focusing.SetForceTarget(std::vector<Unit*>{robot->GetUnit()});
    ASSERT_FALSE(enemy->GetUnit()->ForceTargetList.empty());
    EXPECT_EQ(scanned(), untouched) << "a focused ship counted as taunted";
    focusing.SetForceTarget(std::vector<Unit*>{});

    const Vector2d at = robot->GetPoint2d();
    const Vector2d beside = at + Vector2d(FInt(4), FInt::Zero);
    // Long enough for the side's sight (refreshed every tenth frame) to hold it.
    StepHolding(12, enemy, beside);
    WarAPI::ReleaseSkill(robot, 2011, UnitAI::AimAngle(at, beside));
    bool taunted = false;
    for (int i = 0; i < 30 && !taunted; ++i) {
        enemy->SetPoint2d(beside);
        world.Step();
        const Unit* u = enemy->GetUnit();
        taunted = u != nullptr && u->Buff && u->Buff->GetBuff(201103) != nullptr;
    }
    ASSERT_TRUE(taunted) << "the taunt never took hold of the enemy ship beside it";
    EXPECT_GT(scanned(), untouched) << "the taunt's hold went uncounted";
}

// The sea man's mine field comes with its cast (never with the battle's start, when it would lie
// around the map's origin), lies on the sea ahead of the ship toward the enemy, and an enemy that
// sails onto it sets it off: skill damage and the mine's hold.
TEST_F(SkillBattleTest, AMineFieldIsLaidAheadByItsCastAndAnEnemyOnItSetsItOff) {
    world.Start();
    // Past the spawn protection of every ship.
    world.Step(120);
    BattleCensus* census = BattleCensus::Current();
    ASSERT_NE(census, nullptr);
    EXPECT_EQ(census->Count(CensusCount::MinesLaid), 0);
    EXPECT_TRUE(Mines().empty());

    WarRole* seaMan = RobotOf(1002);
    ASSERT_NE(seaMan, nullptr);
    WarRole* enemy = FirstOther(seaMan->m_Own, UnitMainType::Hero);
    ASSERT_NE(enemy, nullptr);
    auto* ai = dynamic_cast<UnitAI*>(seaMan->GetUnitAI());
    ASSERT_NE(ai, nullptr);
    SkillItem* field = seaMan->Skill()->GetSkillItem(2008);
    ASSERT_NE(field, nullptr);
    // As the robot casts it: aimed at the enemy hero, 20 units off.
    const Vector2d from = seaMan->GetPoint2d();
    const Vector2d toward = Vector2d(FInt(-12), FInt(16));
    enemy->SetPoint2d(from + toward);
    ai->UseSkillItem(field, enemy);
    world.Step(2);
    const std::vector<const Mine*> mines = Mines();
    ASSERT_EQ(mines.size(), 3u);
    EXPECT_EQ(census->Count(CensusCount::MinesLaid), 3);
    const Vector2d middle = mines[0]->SelfData().TransData.Pos;
    const Vector2d ahead = middle - from;
    // 1050 table units ahead, along the aim (the sea man may have drifted a little meanwhile).
    EXPECT_NEAR(ahead.magnitude().ToDouble(), 14.0, 0.5);
    EXPECT_GT(Vector2d::Dot(ahead, toward).ToDouble(), 0.9 * ahead.magnitude().ToDouble() * 20.0);
    for (const Mine* m : mines) {
        const Vector2d p = m->SelfData().TransData.Pos;
        EXPECT_TRUE(p.x > FInt::Zero && p.y > FInt::Zero) << p.x.ToDouble() << ", " << p.y.ToDouble();
    }

    const FInt health =
        enemy->GetUnit()->GetAttribValue(AttribType::Current, AttributeTarget::HP, ValueType::Final);
    StepHolding(30, enemy, middle);
    EXPECT_GT(census->Count(CensusCount::MinesBlown), 0);
    EXPECT_GT(census->Count(CensusCount::SkillDamage), 0);
    EXPECT_LT(enemy->GetUnit()->GetAttribValue(AttribType::Current, AttributeTarget::HP, ValueType::Final),
              health);
    EXPECT_NE(enemy->GetUnit()->Buff->GetBuff(200802), nullptr);
}

// Every live value of every role, every 30 frames, against the role's maximum layer.
struct AboveMaximum {
    int checks = 0;
    std::vector<std::string> found;

    void Check(uint32_t frame) {
        ++checks;
        WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
        if (registry == nullptr) return;
        for (const int32_t index : registry->GetRoleList()) {
            const WarRole* role = registry->GetWarRole(index);
            const AttributeModule* attrib = role != nullptr ? role->Attrib() : nullptr;
            const AttributeInfo* current = attrib != nullptr ? attrib->Layer(AttribType::Current) : nullptr;
            const AttributeInfo* max = attrib != nullptr ? attrib->Layer(AttribType::Max) : nullptr;
            if (current == nullptr || max == nullptr) continue;
            for (int32_t at = 0; at < static_cast<int32_t>(AttributeTarget::AttribMax); ++at)
                if (current->GetFinalValue(at) > max->GetFinalValue(at) && found.size() < 10)
                    found.push_back("frame " + std::to_string(frame) + " role " + std::to_string(index) +
                                    " " + role->Name() + " attribute " + std::to_string(at) + ": " +
                                    std::to_string(current->GetFinalValue(at).ToInt()) + " of " +
                                    std::to_string(max->GetFinalValue(at).ToInt()));
        }
    }
};

// Room 101 on level 1 is the battle where a capture-point tower once took hits that healed it far
// past its 600 health.
TEST(SkillBattleLongTest, NoAttributeOfAnyRoleExceedsItsMaximumOverWholeBattles) {
    testing::LogCapture quiet;
    for (const auto& [level, room] : {std::pair{1, 101u}, std::pair{3, 103u}}) {
        SCOPED_TRACE("level " + std::to_string(level) + " room " + std::to_string(room));
        AboveMaximum scan;
        HeadlessBattleOptions run;
        run.warLevel = level;
        run.roomId = room;
        run.frames = 9000;
        run.dataDir = testing::LoopSourceDir() / "data";
        run.hashEveryFrame = false;
        run.onFrame = [&](uint32_t frame) {
            if (frame % 30 == 0) scan.Check(frame);
        };
        const HeadlessBattleResult r = RunHeadlessBattle(run);
        ASSERT_TRUE(r.started);
        EXPECT_GT(scan.checks, 30);
        EXPECT_TRUE(scan.found.empty()) << ::testing::PrintToString(scan.found);
    }
}

}  // namespace
}  // namespace naval
