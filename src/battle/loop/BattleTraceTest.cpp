#include "battle/loop/BattleTrace.h"

#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillManager.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/skills/SkillProcess.h"
#include "battle/actions/units/ActionStatus.h"
#include "battle/actions/units/GrassModule.h"
#include "battle/actions/units/InvisibleModule.h"
#include "battle/attributes/AttribType.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/attributes/buffs/BuffItem.h"
#include "battle/attributes/buffs/BuffModule.h"
#include "battle/attributes/buffs/BuffRecords.h"
#include "battle/common/SteadyField.h"
#include "battle/economy/ItemBase.h"
#include "battle/economy/ItemManagerForWarRole.h"
#include "battle/economy/MyExpClass.h"
#include "battle/economy/WeaponItem.h"
#include "battle/loop/BattleState.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/objects/projectiles/BulletBase.h"
#include "battle/objects/projectiles/BulletManager.h"
#include "battle/roles/PlayerControl.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/roles/ai/UnitAI.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// The value type of a field, steady or plain.
template <class T>
struct PlainField {
    using type = T;
};
template <class T, class Tag>
struct PlainField<SteadyField<T, Tag>> {
    using type = T;
};

HashTrace Trace(std::vector<uint32_t> frames, std::vector<uint64_t> hashes) {
    HashTrace t;
    t.frames = std::move(frames);
    t.hashes = std::move(hashes);
    return t;
}

TEST(BattleTraceTest, ReadsTracesAndRefusesWhatIsNotOne) {
    testing::TempDir dir;
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir.path() / name, std::ios::binary) << text;
        return dir.path() / name;
    };
    HashTrace t;
    std::string error;
    ASSERT_TRUE(ReadHashTrace(write("ok",
                                    "# run: --local-battle 1\n1 00000000000000ff\n2 fedcba9876543210\r\n"
                                    "# diverged at frame 2: grass\n"),
                              t, error))
        << error;
    EXPECT_EQ(t.frames, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(t.hashes, (std::vector<uint64_t>{0xff, 0xfedcba9876543210ULL}));
    EXPECT_EQ(t.Comment("run: "), "--local-battle 1");
    EXPECT_EQ(t.DivergedFrame(), 2u);
    for (const char* bad :
         {"1 ff\n", "x 00000000000000ff\n", "1 00000000000000fg\n", "100000000000000ff\n"}) {
        EXPECT_FALSE(ReadHashTrace(write("bad", std::string("# fine\n") + bad), t, error)) << bad;
        EXPECT_NE(error.find("bad:2: not a \"frame hash\" line"), std::string::npos) << error;
    }
    EXPECT_FALSE(ReadHashTrace(dir.path() / "missing", t, error));
}

TEST(BattleTraceTest, ComparesByPositionWithOrWithoutTheFrameNumbers) {
    const HashTrace local = Trace({1, 2, 3}, {10, 20, 30});
    const HashTrace relayed = Trace({0, 1, 2}, {10, 20, 30});
    EXPECT_FALSE(CompareTraces(local, relayed, true).position);
    EXPECT_EQ(CompareTraces(local, relayed, false).position, 0u);
    const TraceDifference d = CompareTraces(local, Trace({1, 2, 3}, {10, 21, 30}), false);
    EXPECT_EQ(d.position, 1u);
    EXPECT_FALSE(d.shorter);
    const TraceDifference cut = CompareTraces(local, Trace({1, 2}, {10, 20}), false);
    EXPECT_EQ(cut.position, 2u);
    EXPECT_TRUE(cut.shorter);
}

// Two battles that part at one role: the dumps name that role and the field.
TEST(BattleTraceTest, TheDumpsOfTwoBattlesNameTheFirstDifferingRoleAndField) {
    testing::LogCapture log;
    std::string dumps[2];
    for (int run = 0; run < 2; ++run) {
        ScriptedInput input([run](uint32_t n) -> std::optional<HandleClass> {
            HandleClass h;
            h.dirParam.Dir = static_cast<uint16_t>(run == 1 && n == 4 ? 9 : 1);
            return h;
        });
        testing::LoopWorld world({.noServer = true, .input = &input});
        world.onFrame = [&](uint32_t frame) {
            if (frame == 5) dumps[run] = BattleState::Dump();
        };
        world.Start();
        world.Step(5);
    }
    const BattleState::DumpDifference d = BattleState::FirstDifference(dumps[0], dumps[1]);
    ASSERT_GE(d.line, 0);
    EXPECT_EQ(d.a.rfind("role 1 Force ", 0), 0u) << d.a;
    EXPECT_EQ(d.b.rfind("role 1 Force ", 0), 0u) << d.b;
    EXPECT_EQ(BattleState::FirstDifference(dumps[0], dumps[0]).line, -1);
    // Every line names its owner and field; the dump walks what the hash walks.
    EXPECT_NE(dumps[0].find("registry roleList "), std::string::npos);
    EXPECT_NE(dumps[0].find("role 2 unit.Position "), std::string::npos);
    EXPECT_NE(dumps[0].find("room AllPlayerId#1 16\n"), std::string::npos);
    // An attribute set lists its values and then adds its kept hash.
    EXPECT_NE(dumps[0].find("role 1 attrib.Current.fold "), std::string::npos);
    EXPECT_EQ(dumps[0].find("# stale fold"), std::string::npos);
}

// The check of kept part hashes finds none stale in a played battle, and names where a stale
// one is.
TEST(BattleTraceTest, TheFoldCheckNamesAStalePart) {
    testing::LogCapture log;
    testing::LoopWorld world({.noServer = true});
    world.Start();
    world.Step(40);
    EXPECT_EQ(BattleState::StaleFold(), "");
    const auto part = [](StateHasher& h) {
        h.Label("x");
        h.Add(int32_t{3});
    };
    StateHasher current;
    part(current);
    struct Case {
        uint64_t kept;
        std::string where;
    } cases[] = {{current.Value(), ""}, {current.Value() + 1, "role 9 attrib"}};
    for (const Case& c : cases) {
        const std::string where = BattleState::StaleFold([&](StateHasher& h) {
            BattleState::Hash(h);
            h.Scope("role 9");
            h.Label("attrib");
            h.AddFolded(c.kept, part);
        });
        EXPECT_EQ(where, c.where);
    }
}

// A desync report names the field: one field of the hero changed at a time, the first differing
// dump line names the role and that field, down through the unit's parts and attribute layers.
TEST(BattleTraceTest, TheDumpNamesTheFieldOfARoleThatDiffers) {
    testing::LogCapture log;
    testing::LoopWorld world({.noServer = true});
    world.Start();
    world.Step(5);
    WarRole* hero = WarRoleMgr::GetInstance().GetWarRole(1);
    ASSERT_NE(hero, nullptr);
    Unit* unit = hero->GetUnit();
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(unit->m_ActionStatus, nullptr);
    AttributeModule* attributes = hero->Attrib();
    ASSERT_NE(attributes, nullptr);
    const AttribMap& current = attributes->CurrentAttrib()->FinalValue();
    ASSERT_NE(current.SlotMask(), 0u);
    const int32_t attrib = std::countr_zero(current.SlotMask());
    const FInt attribValue = current.Get(attrib);

    struct Case {
        std::string field;
        std::function<void()> change, restore;
    };
    const FInt peace = unit->peaceTime, range = unit->HitRange;
    const bool dizzy = unit->Dizzy;
    const int32_t actionTime = unit->m_ActionStatus->actionTime;
    const Case cases[] = {
        {"unit.peaceTime ", [&] { unit->peaceTime += FInt::One; }, [&] { unit->peaceTime = peace; }},
        {"unit.HitRange ", [&] { unit->HitRange += FInt::One; }, [&] { unit->HitRange = range; }},
        {"unit.flags(dead,", [&] { unit->Dizzy = !dizzy; }, [&] { unit->Dizzy = dizzy; }},
        {"unit.m_ActionStatus.actionTime ", [&] { ++unit->m_ActionStatus->actionTime; },
         [&] { unit->m_ActionStatus->actionTime = actionTime; }},
        {"attrib.Current.final[" + std::to_string(attrib) + "] ",
         [&] { attributes->SetCurrent(attrib, attribValue - FInt::One); },
         [&] { attributes->SetCurrent(attrib, attribValue); }},
    };
    const std::string before = BattleState::Dump();
    for (const Case& c : cases) {
        c.change();
        const BattleState::DumpDifference d = BattleState::FirstDifference(before, BattleState::Dump());
        c.restore();
        ASSERT_GE(d.line, 0) << c.field;
        EXPECT_EQ(d.a.rfind("role 1 " + c.field, 0), 0u) << c.field << ": " << d.a;
    }
    EXPECT_EQ(BattleState::Dump(), before);
    // No value of a role goes without a field name.
    EXPECT_EQ(before.find(" - "), std::string::npos);
}

// The fields a part keeps under one hash, each changed after a hash was kept: the battle's hash
// moves, the dump names the field, no kept hash is stale, and the old hash comes back with the
// old value; for the units, roles, action timelines, agents and their trees, skills and
// projectiles.
TEST(BattleTraceTest, EveryFoldedFieldReachesTheHashAndNoKeptHashGoesStale) {
    testing::LogCapture log;
    testing::LoopWorld world({.noServer = true});
    world.Start();
    world.Step(60);
    WarRole* hero = WarRoleMgr::GetInstance().GetWarRole(1);
    ASSERT_NE(hero, nullptr);
    Unit* unit = hero->GetUnit();
    ASSERT_NE(unit, nullptr);
    ActionStatus* action = unit->m_ActionStatus.get();
    ASSERT_NE(action, nullptr);
    ASSERT_NE(unit->Grass, nullptr);
    ASSERT_NE(unit->Invisible, nullptr);
    // A role whose agent runs a shared tree, and a skill of the battle.
    WarRole* thinker = nullptr;
    for (const int32_t index : WarRoleMgr::GetInstance().GetRoleList()) {
        WarRole* r = WarRoleMgr::GetInstance().GetWarRole(index);
        const auto* ai = r != nullptr ? dynamic_cast<const UnitAI*>(r->GetUnitAI()) : nullptr;
        if (ai != nullptr && ai->TreeStateBlock() != nullptr && !ai->TreeStateBlock()->empty()) {
            thinker = r;
            break;
        }
    }
    ASSERT_NE(thinker, nullptr);
    auto* ai = dynamic_cast<UnitAI*>(thinker->GetUnitAI());
    const std::string aiScope = "role " + std::to_string(thinker->m_nRoleIndex) + " ";
    ASSERT_GT(SkillManager::Instance().Count(), 0u);
    SkillItem* skill = SkillManager::Instance().At(0);
    // A projectile of the pool, taken before the first hash.
    ASSERT_NE(BulletManager::Instance(), nullptr);
    BulletBase* bullet = BulletManager::Instance()->GetBullet("", false);
    ASSERT_NE(bullet, nullptr);
    const std::string b1 = "bullet " + std::to_string(bullet->Id) + " ";

    // A skill with an attribute set that holds a value, and one whose level is its role's.
    SkillItem* setSkill = nullptr;
    size_t setSkillAt = 0;
    AttributeInfo* skillSet = nullptr;
    SkillItem* roleLevelSkill = nullptr;
    size_t roleLevelSkillAt = 0;
    for (size_t i = 0; i < SkillManager::Instance().Count(); ++i) {
        SkillItem* s = SkillManager::Instance().At(i);
        const SkillProcess* p = s->Process();
        if (setSkill == nullptr && p != nullptr && !p->attrib.empty() && p->attrib[0] != nullptr &&
            !p->attrib[0]->Values().empty()) {
            setSkill = s;
            setSkillAt = i;
            skillSet = s->Process()->OwnStageSet(0);
        }
        if (roleLevelSkill == nullptr && s->Role() == hero && hero->MyExp != nullptr &&
            s->Source() == SkillSource::Unit && !s->IsPassive()) {
            roleLevelSkill = s;
            roleLevelSkillAt = i;
        }
    }
    ASSERT_NE(setSkill, nullptr);
    ASSERT_NE(roleLevelSkill, nullptr);
    int32_t setId = 0;
    FInt setValue;
    skillSet->Values().ForEach([&](int32_t id, FInt v) {
        setId = id;
        setValue = v;
    });
    SkillProcess* process = setSkill->Process();
    const FInt processCd = process->curCD;
    const std::string setLine = "skills skills[" + std::to_string(setSkillAt) + "].process_.";
    const int32_t heroLevel = hero->MyExp->Level;
    // The hero's first weapon, kept under its mark but for its shot state.
    ASSERT_NE(hero->ItemManager, nullptr);
    ASSERT_FALSE(hero->ItemManager->ItemList.empty());
    ItemBase* weapon = hero->ItemManager->ItemList[0].get();
    ASSERT_NE(weapon, nullptr);
    ASSERT_TRUE(weapon->MyAttributeForFire2.has_value());
    auto* gun = dynamic_cast<WeaponItem*>(weapon);
    ASSERT_NE(gun, nullptr);
    AttributeInfo& fireSet = *weapon->MyAttributeForFire2;
    const FInt fireAttack = fireSet.GetFinalValue(AttributeTarget::WeaponAttack);
    const std::string w1 = "role 1 ItemManager.bag[0].";
    // The hero's attribute layers, kept under one mark: a write to any layer's set moves it.
    AttributeModule* attributes = hero->Attrib();
    ASSERT_NE(attributes, nullptr);
    auto* baseLayer = const_cast<AttributeInfo*>(attributes->Layer(AttribType::Base));
    auto* maxLayer = const_cast<AttributeInfo*>(attributes->Layer(AttribType::Max));
    ASSERT_NE(baseLayer, nullptr);
    ASSERT_NE(maxLayer, nullptr);
    ASSERT_FALSE(baseLayer->Values().empty());
    int32_t baseId = 0;
    FInt baseValue;
    baseLayer->Values().ForEach([&](int32_t id, FInt v) {
        baseId = id;
        baseValue = v;
    });
    ASSERT_FALSE(maxLayer->Percents().Has(baseId));
    const FInt hp = attributes->CurrentAttrib()->GetFinalValue(AttributeTarget::HP);
    // A buff on some unit, its plain fields kept under one hash.
    BuffItem* buff = nullptr;
    std::string buffLine;
    for (const int32_t index : WarRoleMgr::GetInstance().GetRoleList()) {
        WarRole* r = WarRoleMgr::GetInstance().GetWarRole(index);
        Unit* u = r != nullptr ? r->GetUnit() : nullptr;
        if (u == nullptr || u->Buff == nullptr || u->Buff->Items().empty()) continue;
        buff = u->Buff->Items()[0];
        buffLine = "role " + std::to_string(r->m_nRoleIndex) + " unit.Buff.buff[0].";
        break;
    }
    ASSERT_NE(buff, nullptr);
    PlayerControl* control = hero->GetPlayerControlObj();
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->GetPathLObj(), nullptr);
    ASSERT_LE(control->GetPathLObj()->Route().size(), 4u);
    const FInt controlSpeed = control->speed();
    PathL* path = control->GetPathLObj();
    const Vector2d pathEnd = path->EndPoint();
    const int32_t playerId = hero->PlayerID();

    struct Case {
        std::string line;  // how the dump's first differing line starts
        std::function<void()> change, restore;
        std::string alsoLine = {};  // a later line that differs too
    };
    // A change of one field and its undo, whatever its type.
    // A steady field is changed through its value, as every writer changes it.
    const auto field = [](std::string line, auto& f) {
        using T = typename PlainField<std::remove_reference_t<decltype(f)>>::type;
        auto saved = std::make_shared<T>(f);
        std::function<void()> change = [&f] {
            T v = f;
            if constexpr (std::is_same_v<T, bool>)
                v = !v;
            else if constexpr (std::is_enum_v<T>)
                v = static_cast<T>(static_cast<int>(v) + 1);
            else if constexpr (std::is_same_v<T, FInt>)
                v += FInt::One;
            else if constexpr (std::is_same_v<T, Vector2d>)
                v.x += FInt::One;
            else
                v = v + 1;
            f = v;
        };
        return Case{std::move(line), change, [&f, saved] { f = *saved; }};
    };
    const std::string r1 = "role 1 ";
    // A devour record: the unit keeps whether it has one.
    ASSERT_EQ(unit->DevourGhostData(), nullptr);
    TAction::BuffDevourGhost devour;
    devour.devourInterval = 500;
    const int32_t level = skill->Level();
    const bool ban = skill->Ban();
    // A write to the tree's state goes through the agent's writable access each time, as the
    // nodes' writes do.
    const size_t treeSize = ai->TreeStateBlock()->size();
    const auto treeSlot = [ai](std::string line, size_t at) {
        const int64_t was = (*ai->TreeStateBlock())[at];
        return Case{std::move(line), [ai, at] { *ai->TreeState(at) += 1; },
                    [ai, at, was] { *ai->TreeState(at) = was; }};
    };
    const Case cases[] = {
        field(r1 + "m_nTeamIndex ", hero->m_nTeamIndex),
        field(r1 + "bMarchPath ", hero->bMarchPath),
        field(r1 + "KillPlayerNumber ", hero->KillPlayerNumber),
        field(r1 + "AssistNumber ", hero->AssistNumber),
        field(r1 + "marchLineId ", hero->marchLineId),
        field(r1 + "UpLevelTimeMax ", hero->UpLevelTimeMax),
        field(r1 + "NoteChangeShip#1 ", hero->NoteChangeShipPos),
        field(r1 + "NoteChangeShip#4 ", hero->NoteroleId),
        field(r1 + "m_nNexePos ", hero->m_nNexePos),
        field(r1 + "DefaultTargetPos ", hero->_DefaultTargetPos),
        field(r1 + "DefaultTargetPos#2 ", hero->bChangeDefaultTargetPos),
        field(r1 + "BasePos#2 ", hero->BaseRot),
        field(r1 + "Force ", hero->Force),
        field(r1 + "force ", hero->force),
        field(r1 + "lastMove#4 ", hero->lastMoveTime),
        field(r1 + "IsAI ", hero->IsAI),
        field(r1 + "CurrentShipID ", hero->CurrentShipID),
        field(r1 + "NoteChangeShip ", hero->NoteChangeShipHandle),
        {r1 + "FountainState ", [&] { hero->SetFountainState(!hero->FountainStateOn()); },
         [&] { hero->SetFountainState(!hero->FountainStateOn()); }},
        {r1 + "PlayerID ", [&] { hero->SetPlayerID(playerId + 1); }, [&] { hero->SetPlayerID(playerId); }},
        {r1 + "control.speed_ ", [&] { control->SetSpeed(controlSpeed + FInt::One); },
         [&] { control->SetSpeed(controlSpeed); }},
        {r1 + "control.m_pPathL.endp ", [&] { path->SetEndPoint(pathEnd + Vector2d(FInt::One, FInt::Zero)); },
         [&] { path->SetEndPoint(pathEnd); }},
        {r1 + "control.startMove_ ", [&] { control->setStartMove(!control->startMove()); },
         [&] { control->setStartMove(!control->startMove()); }},
        field(r1 + "unit.InterF ", unit->InterF),
        field(r1 + "unit.jostleRota ", unit->jostleRota),
        field(buffLine + "durationTime ", buff->durationTime),
        field(buffLine + "count ", buff->count),
        field(buffLine + "SkillStage ", buff->SkillStage),
        field(buffLine + "State.Invincible ", buff->State.Invincible),
        field(buffLine + "State.ImmuneHurt ", buff->State.ImmuneHurt),
        field(buffLine + "selfData.TransData.Orientation ", buff->selfData.TransData.Orientation),
        field(buffLine + "hurtHeroTime ", buff->hurtHeroTime),
        field(buffLine + "_duel ", buff->_duel),
        field(r1 + "unit.unitID ", unit->unitID),
        field(r1 + "unit.m_pUnitAIIndex ", unit->m_pUnitAIIndex),
        field(r1 + "unit.state ", unit->state),
        field(r1 + "unit.flags(dead,", unit->onTouchWall),
        field(r1 + "unit.flags(dead,", unit->BanSkill),
        field(r1 + "unit.flags(dead,", unit->DevourGhosted),
        field(r1 + "unit.flags(dead,", unit->OnDuel),
        field(r1 + "unit.flags(dead,", unit->jostle),
        field(r1 + "unit.HitRange ", unit->HitRange),
        field(r1 + "unit.SkillOrientation ", unit->SkillOrientation),
        field(r1 + "unit.floatTime ", unit->floatTime),
        field(r1 + "unit.FocusFireRadius ", unit->FocusFireRadius),
        {r1 + "unit.curFocusTarget.serial ",
         [&] {
             UnitHandle next = unit->curFocusTarget;
             ++next.serial;
             unit->curFocusTarget = next;
         },
         [&, was = unit->curFocusTarget.get()] { unit->curFocusTarget = was; }},
        field(r1 + "unit.jostleSpeed ", unit->jostleSpeed),
        field(r1 + "unit.jostlePosSkillId ", unit->jostlePosSkillId),
        field(r1 + "unit._stopJostTime ", unit->_stopJostTime),
        field(r1 + "unit._ghostEndTime ", unit->_ghostEndTime),
        field(r1 + "unit._devourTime ", unit->_devourTime),
        field(r1 + "unit.DuelSkillId ", unit->DuelSkillId),
        field(r1 + "unit.SkillPos ", unit->SkillPos),
        field(r1 + "unit.curFloatV ", unit->curFloatV),
        field(r1 + "unit.flags(dead,", unit->onFloat),
        field(r1 + "unit._toStopJost ", unit->_toStopJost),
        field(r1 + "unit._onGhost ", unit->_onGhost),
        {r1 + "unit._devourGhost ", [&] { unit->SetDevourGhostData(&devour); },
         [&] { unit->SetDevourGhostData(nullptr); }},
        field(r1 + "unit.Grass.InGrass ", unit->Grass->InGrass),
        field(r1 + "unit.Grass.inGrassBattle ", unit->Grass->inGrassBattle),
        field(r1 + "unit.Grass.grassWorkTime ", unit->Grass->grassWorkTime),
        field(r1 + "unit.Invisible.invisibleOnSkill ", unit->Invisible->invisibleOnSkill),
        field(r1 + "unit.Invisible.invisibleOnGrass ", unit->Invisible->invisibleOnGrass),
        field(r1 + "unit.Invisible.FinalInvisibleState ", unit->Invisible->FinalInvisibleState),
        field(r1 + "unit.m_ActionStatus.changeGroup ", action->changeGroup),
        field(r1 + "unit.m_ActionStatus.actionKey ", action->actionKey),
        field(r1 + "unit.m_ActionStatus.actionInterruptEnabled ", action->actionInterruptEnabled),
        field(r1 + "unit.m_ActionStatus.heightState ", action->heightState),
        field(r1 + "unit.m_ActionStatus.lashTime ", action->lashTime),
        field(r1 + "unit.m_ActionStatus.actionTime ", action->actionTime),
        field(r1 + "unit.m_ActionStatus.velocity ", action->velocity),
        {r1 + "unit.m_ActionStatus.bounding.x ",
         [&] {
             action->bounding =
                 Vector3d(action->bounding->x + FInt::One, action->bounding->y, action->bounding->z);
         },
         [&, was = action->bounding.get()] { action->bounding = was; }},
        field(r1 + "unit.m_ActionStatus.canHurt ", action->canHurt),
        field(r1 + "unit.m_ActionStatus.actionScale ", action->actionScale),
        field(r1 + "unit.m_ActionStatus.eventIndex ", action->eventIndex),
        field(r1 + "unit.m_ActionStatus.actionLevel ", action->actionLevel),
        {r1 + "unit.m_ActionStatus.skillItem ",
         [&] { action->skillItem = action->skillItem ? nullptr : skill; },
         [&, was = action->skillItem.get()] { action->skillItem = was; }},
        field(r1 + "unit.m_ActionStatus.straightTime ", action->straightTime),
        field(r1 + "unit.m_ActionStatus.thisActionIsFinished ", action->thisActionIsFinished),
        field(r1 + "unit.m_ActionStatus.rotateOnHit ", action->rotateOnHit),
        field(aiScope + "ai.HpPercent ", ai->HpPercent),
        field(aiScope + "ai.tempValue2 ", ai->tempValue2),
        field(aiScope + "ai.AssistRange ", ai->AssistRange),
        field(aiScope + "ai._status ", ai->_status),
        field(aiScope + "ai.SeekTargetRange ", ai->SeekTargetRange),
        field(aiScope + "ai.ChaseRange ", ai->ChaseRange),
        field(aiScope + "ai.RouteLineId ", ai->RouteLineId),
        field(aiScope + "ai.tempValue ", ai->tempValue),
        field(aiScope + "ai.AiEnabled ", ai->AiEnabled),
        field(aiScope + "ai.IsEnterFountain ", ai->IsEnterFountain),
        field(aiScope + "ai.IsUsingBackBaseSkill ", ai->IsUsingBackBaseSkill),
        field(aiScope + "ai.btloadResult ", ai->btloadResult),
        treeSlot(aiScope + "ai.treeState_#1 ", 0),
        treeSlot(aiScope + "ai.treeState_#" + std::to_string(treeSize) + " ", treeSize - 1),
        field(b1 + "CurrentState ", bullet->CurrentState),
        field(b1 + "active ", bullet->active),
        field(b1 + "Father ", bullet->Father.set),
        field(b1 + "Father.firer.serial ", bullet->Father.firer.serial),
        field(b1 + "Father.ItemID ", bullet->Father.ItemID),
        field(b1 + "Target.roleIndex ", bullet->Target.roleIndex),
        field(b1 + "Position ", bullet->Bounding.Position),
        field(b1 + "Look ", bullet->Bounding.Look),
        field(b1 + "OffsetY ", bullet->OffsetY),
        field(b1 + "MoveSpeed ", bullet->MoveSpeed),
        field(b1 + "MoveTargetPosition ", bullet->MoveTargetPosition),
        field(b1 + "fromSkill ", bullet->fromSkill),
        field(b1 + "StopAniTime ", bullet->StopAniTime),
        field(b1 + "BackPoolTimeCount ", bullet->BackPoolTimeCount),
        field(b1 + "NoteDir ", bullet->NoteDir),
        field(b1 + "Hits ", bullet->Hits),
        {"skills skills[0]._level ", [&] { skill->SetLevel(level + 3); }, [&] { skill->SetLevel(level); }},
        {"skills skills[0].ban_ ", [&] { skill->BanSkill(!ban); }, [&] { skill->BanSkill(ban); }},
        // A skill's values are kept under a mark: each of these writes moves it.
        {setLine + "attrib[0]._baseValue", [&] { skillSet->Values().Set(setId, setValue + FInt::One); },
         [&] { skillSet->Values().Set(setId, setValue); }},
        {setLine + "curCD ",
         [&] {
             process->curCD = processCd + FInt::One;
             process->FieldsWritten();
         },
         [&] {
             process->curCD = processCd;
             process->FieldsWritten();
         }},
        {r1 + "MyExp", [&] { hero->MyExp->Level = heroLevel + 1; }, [&] { hero->MyExp->Level = heroLevel; },
         "skills skills[" + std::to_string(roleLevelSkillAt) + "].Level "},
        {"role 1 attrib.Base._baseValue", [&] { baseLayer->Values().Set(baseId, baseValue + FInt::One); },
         [&] { baseLayer->Values().Set(baseId, baseValue); }},
        {"role 1 attrib.Max._percent", [&] { maxLayer->Percents().Set(baseId, FInt(7)); },
         [&] { maxLayer->Percents().Erase(baseId); }},
        {"role 1 attrib.Current.final", [&] { attributes->SetCurrent(AttributeTarget::HP, hp - FInt::One); },
         [&] { attributes->SetCurrent(AttributeTarget::HP, hp); }},
        field(w1 + "NextFiredTime ", gun->NextFiredTime),
        field(w1 + "BulletIndex ", gun->BulletIndex),
        field(w1 + "JiGuangShow ", gun->JiGuangShow),
        field(w1 + "AttackRange ", gun->AttackRange),
        field(w1 + "ItemID ", weapon->ItemID),
        field(w1 + "SubID ", weapon->SubID),
        field(w1 + "ShopInventory ", weapon->ShopInventory),
        {w1 + "MyAttributeForFire2#1 ",
         [&] {
             fireSet.FinalValue().Set(static_cast<int32_t>(AttributeTarget::WeaponAttack),
                                      fireAttack + FInt::One);
         },
         [&] { fireSet.FinalValue().Set(static_cast<int32_t>(AttributeTarget::WeaponAttack), fireAttack); }},
    };
    // A hash after the write's frame: every kept hash is made again where its mark moved.
    const auto settledHash = [] {
        BattleState::FrameHash();
        return BattleState::FrameHash();
    };
    const uint64_t h0 = settledHash();
    const std::string before = BattleState::Dump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        c.change();
        EXPECT_EQ(BattleState::StaleFold(), "");
        EXPECT_NE(BattleState::FrameHash(), h0);
        const std::string after = BattleState::Dump();
        const BattleState::DumpDifference d = BattleState::FirstDifference(before, after);
        EXPECT_EQ(d.a.rfind(c.line, 0), 0u) << d.a;
        if (!c.alsoLine.empty()) {
            const auto lineOf = [&c](const std::string& dump) {
                const size_t at = dump.find("\n" + c.alsoLine);
                return at == std::string::npos ? std::string()
                                               : dump.substr(at, dump.find('\n', at + 1) - at);
            };
            EXPECT_NE(lineOf(before), "");
            EXPECT_NE(lineOf(after), lineOf(before));
        }
        c.restore();
        EXPECT_EQ(settledHash(), h0);
    }
    EXPECT_EQ(BattleState::Dump(), before);

    // The writes that move a mark rather than a field: a skill module's tables and lists, and a
    // projectile's moves between its pool's lists. Each one after a hash kept the parts: the
    // battle's hash moves and nothing is stale.
    SkillModule* skills = hero->Skill();
    ASSERT_NE(skills, nullptr);
    ASSERT_NE(skills->SkillData(SkillSource::Innate), nullptr);
    ASSERT_NE(skills->SkillData(SkillSource::Unit), nullptr);
    BulletManager& bullets = *BulletManager::Instance();
    struct WritePath {
        std::string name;
        std::function<void()> write;
    };
    const WritePath paths[] = {
        {"a table's source cleared", [&] { skills->ClearSkill(SkillSource::Innate, true, true); }},
        {"a skill put back", [&] { skills->AddSkill(SkillModule::kBackBaseSkill, SkillSource::Innate); }},
        {"a table made", [&] { skills->AddSkill(SkillModule::kBackBaseSkill, SkillSource::Item); }},
        {"the item skills refreshed", [&] { skills->SetItemSkill(nullptr); }},
        {"the unit skills dropped", [&] { skills->ClearSkill(SkillSource::Unit, true, true); }},
        {"the ship's skills built again", [&] { skills->OnChange(false); }},
        {"a projectile back in its pool", [&] { bullets.RecoveryBullet(bullet); }},
        {"a projectile taken from its pool, and a flight's write",
         [&] {
             ASSERT_EQ(bullets.GetBullet("", false), bullet);
             ++bullet->Hits;
         }},
        {"it goes back again", [&] { bullets.RecoveryBullet(bullet); }},
        {"a weapon's shot model and hit effect swapped",
         [&] { weapon->ChangeModleID("chain", "chain_hit"); }},
        {"and put back", [&] { weapon->ResetModleID(); }},
        {"a weapon's target taken", [&] { gun->SetForceTarget(hero->GetUnit()); }},
        {"a weapon's fire set replaced",
         [&] {
             AttributeInfo stronger = fireSet;
             stronger.FinalValue().Set(static_cast<int32_t>(AttributeTarget::WeaponAttack),
                                       fireAttack * FInt(2));
             weapon->SetMyAttributeForFire(stronger);
         }},
    };
    for (const WritePath& p : paths) {
        SCOPED_TRACE(p.name);
        const uint64_t kept = settledHash();
        p.write();
        EXPECT_EQ(BattleState::StaleFold(), "");
        EXPECT_NE(BattleState::FrameHash(), kept);
    }
    // A pooled projectile is kept whole until it leaves the pool: a write that bypasses the pool
    // shows as stale, so a write path that forgets its mark cannot pass unseen.
    settledHash();
    const int32_t hits = bullet->Hits;
    bullet->Hits = hits + 1;
    EXPECT_EQ(BattleState::StaleFold(), b1 + "bullet");
    bullet->Hits = hits;
    EXPECT_EQ(BattleState::StaleFold(), "");
}

// A cast run step by step from its first step to its end, a hash after every frame: a countdown's
// tick moves its timer alone (hashed beside the skill's kept hash), every other step writes what
// its mark counts. Each frame's hash differs from the last one and nothing kept goes stale, for
// each skill of the battle whose stage counts down a cooldown.
TEST(BattleTraceTest, ACastsEveryFrameMovesTheHashWithNothingStale) {
    testing::LogCapture log;
    testing::LoopWorld world({.noServer = true});
    world.Start();
    world.Step(60);
    const SkillManager& skills = SkillManager::Instance();
    int cooldowns = 0;
    for (size_t i = 0; i < skills.Count(); ++i) {
        SkillProcess* p = skills.At(i)->Process();
        if (p == nullptr || p->curStep != SkillStep::NoUse || p->freeCD) continue;
        const AttributeInfo* set = p->CurAttrib();
        if (set == nullptr || set->GetFinalAttrib(AttributeTarget::CD) <= FInt::Zero) continue;
        SCOPED_TRACE("skills[" + std::to_string(i) + "]");
        ++cooldowns;
        p->curStep = SkillStep::Read;
        p->resetReadTime = p->resetPrepareTime = p->resetDuration = p->resetCD = true;
        p->FieldsWritten();
        uint64_t last = BattleState::FrameHash();
        int frames = 0, ticks = 0;
        for (; p->curStep != SkillStep::NoUse && frames < 20000; ++frames) {
            const bool ticking = p->curStep == SkillStep::CD && !p->resetCD;
            p->ExecutionSkill();
            ticks += ticking ? 1 : 0;
            const uint64_t now = BattleState::FrameHash();
            ASSERT_NE(now, last) << "frame " << frames;
            ASSERT_EQ(BattleState::StaleFold(), "") << "frame " << frames;
            last = now;
        }
        EXPECT_EQ(p->curStep, SkillStep::NoUse);
        EXPECT_GT(ticks, 1);
        if (cooldowns == 3) break;
    }
    EXPECT_GT(cooldowns, 0);
}

// A skill whose role is gone is summed into its manager's hash once and not walked again: each
// write of its own or its process's opens it (the hash moves, nothing stale, the old hash comes
// back with the old value), a cast run on it hashes every frame apart, and a write to its set
// that bypasses its process shows as stale.
TEST(BattleTraceTest, ASkillWithoutARoleStaysSealedUntilItsOwnOrItsProcesssWrite) {
    testing::LogCapture log;
    testing::LoopWorld world({.noServer = true});
    world.Start();
    world.Step(60);
    const SkillManager& skills = SkillManager::Instance();
    SkillItem* item = nullptr;
    for (size_t i = 0; i < skills.Count() && item == nullptr; ++i) {
        SkillItem* s = skills.At(i);
        const SkillProcess* p = s->Process();
        const AttributeInfo* set = p != nullptr ? p->CurAttrib() : nullptr;
        if (p != nullptr && p->curStep == SkillStep::NoUse && !p->freeCD && !p->attrib.empty() &&
            p->attrib[0] != nullptr && !p->attrib[0]->Values().empty() && set != nullptr &&
            set->GetFinalAttrib(AttributeTarget::CD) > FInt::Zero)
            item = s;
    }
    ASSERT_NE(item, nullptr);
    item->Orphan();
    SkillProcess* process = item->Process();
    AttributeInfo* set = process->OwnStageSet(0);
    int32_t setId = 0;
    FInt setValue;
    set->Values().ForEach([&](int32_t id, FInt v) {
        setId = id;
        setValue = v;
    });
    const auto settledHash = [] {
        BattleState::FrameHash();
        return BattleState::FrameHash();
    };
    const int32_t level = item->Level();
    const bool ban = item->Ban();
    const FInt readTime = process->curReadTime;
    struct Case {
        std::string name;
        std::function<void()> change, restore;
    };
    const Case cases[] = {
        {"its level", [&] { item->SetLevel(level + 1); }, [&] { item->SetLevel(level); }},
        {"its ban", [&] { item->BanSkill(!ban); }, [&] { item->BanSkill(ban); }},
        {"its process's field",
         [&] {
             process->curReadTime = readTime + FInt::One;
             process->FieldsWritten();
         },
         [&] {
             process->curReadTime = readTime;
             process->FieldsWritten();
         }},
        {"its process's step, a countdown then running",
         [&] {
             process->curStep = SkillStep::CD;
             process->FieldsWritten();
         },
         [&] {
             process->curStep = SkillStep::NoUse;
             process->FieldsWritten();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint64_t kept = settledHash();
        c.change();
        EXPECT_EQ(BattleState::StaleFold(), "");
        // The hash that opens the skill gives what the next one does: its sealed term leaves the
        // sum before the sum is taken.
        const uint64_t opening = BattleState::FrameHash();
        EXPECT_EQ(BattleState::FrameHash(), opening);
        EXPECT_NE(opening, kept);
        c.restore();
        EXPECT_EQ(BattleState::StaleFold(), "");
        EXPECT_EQ(BattleState::FrameHash(), kept);
    }

    // A cast on it, stepped by hand as its manager no longer steps it.
    process->curStep = SkillStep::Read;
    process->resetReadTime = process->resetPrepareTime = process->resetDuration = process->resetCD = true;
    process->FieldsWritten();
    uint64_t last = BattleState::FrameHash();
    int frames = 0;
    for (; process->curStep != SkillStep::NoUse && frames < 20000; ++frames) {
        process->ExecutionSkill();
        const uint64_t now = BattleState::FrameHash();
        ASSERT_NE(now, last) << "frame " << frames;
        ASSERT_EQ(BattleState::StaleFold(), "") << "frame " << frames;
        last = now;
    }
    EXPECT_EQ(process->curStep, SkillStep::NoUse);
    EXPECT_GT(frames, 2);

    settledHash();
    set->Values().Set(setId, setValue + FInt::One);
    EXPECT_EQ(BattleState::StaleFold(), "skills items");
    set->Values().Set(setId, setValue);
    EXPECT_EQ(BattleState::StaleFold(), "");
}

// A skill with a role is summed as one without, but its value also follows what reports no
// write to it: its role's index and level and its sets' write counts. Each hash reads those, and
// one that moved opens the skill: nothing is stale, the hash moves, and the old hash comes back
// with the old value.
TEST(BattleTraceTest, ASkillWithARoleStaysSealedUntilItsRoleOrItsSetsMove) {
    testing::LogCapture log;
    testing::LoopWorld world({.noServer = true});
    world.Start();
    world.Step(60);
    WarRole* hero = WarRoleMgr::GetInstance().GetWarRole(1);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->MyExp, nullptr);
    // An idle active skill of the hero, as strong as the hero, with a set that holds a value.
    const SkillManager& skills = SkillManager::Instance();
    SkillItem* item = nullptr;
    for (size_t i = 0; i < skills.Count() && item == nullptr; ++i) {
        SkillItem* s = skills.At(i);
        const SkillProcess* p = s->Process();
        if (s->Role() == hero && s->Source() == SkillSource::Unit && !s->IsPassive() && p != nullptr &&
            p->curStep == SkillStep::NoUse && !p->attrib.empty() && p->attrib[0] != nullptr &&
            !p->attrib[0]->Values().empty())
            item = s;
    }
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(SkillModule::Mode, SkillMode::MixSkill);
    AttributeInfo* set = item->Process()->OwnStageSet(0);
    int32_t setId = 0;
    FInt setValue;
    set->Values().ForEach([&](int32_t id, FInt v) {
        setId = id;
        setValue = v;
    });
    const auto settledHash = [] {
        BattleState::FrameHash();
        return BattleState::FrameHash();
    };
    const int32_t level = hero->MyExp->Level;
    const int32_t index = hero->GetRoleIndex();
    struct Case {
        std::string name;
        std::function<void()> change, restore;
    };
    // The process's write first: an item it opens and the next hash holds again must be held
    // once, which the role's moves after it show (a second hold would correct the sum twice).
    const Case cases[] = {
        {"its process's field",
         [&] {
             item->Process()->curReadTime += FInt::One;
             item->Process()->FieldsWritten();
         },
         [&] {
             item->Process()->curReadTime -= FInt::One;
             item->Process()->FieldsWritten();
         }},
        {"its role's level", [&] { hero->MyExp->Level = level + 1; }, [&] { hero->MyExp->Level = level; }},
        {"its role's index", [&] { hero->SetRoleIndex(index + 100); }, [&] { hero->SetRoleIndex(index); }},
        {"its set, past its process", [&] { set->Values().Set(setId, setValue + FInt::One); },
         [&] { set->Values().Set(setId, setValue); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint64_t kept = settledHash();
        c.change();
        EXPECT_EQ(BattleState::StaleFold(), "");
        // The hash that opens the skill gives what the next one does: its sealed term leaves the
        // sum before the sum is taken.
        const uint64_t opening = BattleState::FrameHash();
        EXPECT_EQ(BattleState::FrameHash(), opening);
        EXPECT_NE(opening, kept);
        c.restore();
        EXPECT_EQ(BattleState::StaleFold(), "");
        EXPECT_EQ(BattleState::FrameHash(), kept);
    }

    // The sets are watched as they stood when the skill was sealed: a new list of sets is a
    // write to its process, and one that bypasses the process shows as stale.
    settledHash();
    AttributeInfo other(set);
    other.Values().Set(setId, setValue + FInt::One);
    item->Process()->attrib[0] = &other;
    EXPECT_EQ(BattleState::StaleFold(), "skills items");
    item->Process()->attrib[0] = set;
    EXPECT_EQ(BattleState::StaleFold(), "");
}

// Over a battle's first minute, with the hash taken every frame as a battle takes it, no kept
// hash of any part ever differs from what its values give.
TEST(BattleTraceTest, NoKeptHashGoesStaleOverABattle) {
    testing::LogCapture log;
    testing::LoopWorld world({.noServer = true});
    world.Start();
    for (int frame = 1; frame <= 1800; ++frame) {
        world.Step();
        BattleState::FrameHash();
        if (frame % 15 == 0) {
            ASSERT_EQ(BattleState::StaleFold(), "") << "frame " << frame;
        }
    }
}

}  // namespace
}  // namespace naval
