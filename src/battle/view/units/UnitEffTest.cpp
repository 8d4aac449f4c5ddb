/*
 * Checks two timed-effect systems in a small real engine scene: pooled effects from UnitEffManager
 * and per-role named effects from EffectManager. Both fixtures serve templates from their own map
 * through the asset lookup, and tests set Global::CombatTime by hand and then tick the engine.
 * Deadlines are therefore plain sums of start time and lifetime. The asset lookup and the combat
 * clock are global, so each fixture's destructor puts them back before the next test.
 */
#include "battle/view/units/UnitEff.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "battle/common/Global.h"
#include "battle/view/units/EffectManager.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// A battle scene with the effect manager and two effect templates: "Flash" (0.5 s) and
// "Aura" (until stopped). Combat time is set by hand.
class UnitEffTest : public ::testing::Test {
  protected:
    UnitEffTest() : engine_(EngineConfig{}) {
        UnitEff::RegisterType();
        // This Duration is in seconds while the combat clock counts milliseconds: 0.5 started at
        // 1000 gives a deadline of 1500.
        templates_["Effects/Flash"] = Template::Parse(
            R"(<GameObject name="Flash"><Component type="UnitEff"><Field name="Duration" value="0.5"/></Component>)"
            R"(<GameObject name="Spark"/></GameObject>)",
            "Flash");
        templates_["Effects/Aura"] = Template::Parse(
            R"(<GameObject name="Aura"><Component type="UnitEff"><Field name="Duration" value="-1"/></Component>)"
            R"(</GameObject>)",
            "Aura");
        // The lookup captures this and hands out raw pointers into templates_, so it must not
        // outlive the fixture. An unknown path gives null, which the missing-template test relies
        // on.
        CommonFunc::SetAssetLookup([this](std::string_view path) -> Object* {
            auto it = templates_.find(std::string(path));
            return it != templates_.end() ? it->second.get() : nullptr;
        });
        engine_.sceneManager().RegisterScene(
            "Battle", [](Scene&) { GameObject::Create("UnitEffManager")->AddComponent<UnitEffManager>(); });
        engine_.sceneManager().LoadScene("Battle");
        engine_.Tick(0.0f);
        ship_ = GameObject::Create("Ship");
        anchor_ = GameObject::Create("EffPos", ship_->transform());
        // Starting above zero leaves room to set the clock back to 0, as a game-over reset does.
        Global::CombatTime = 1000;
    }
    // The destructor body runs before the members go, so the lookup is dropped while the map it
    // reads still exists.
    ~UnitEffTest() override {
        CommonFunc::SetAssetLookup(nullptr);
        Global::CombatTime = 0;
    }
    // Starts an effect under the ship's anchor, or returns null without calling init when the
    // manager has no such effect. Callers pass the short name; the templates are keyed with the
    // Effects/ prefix.
    UnitEff* Play(const char* name, const char* role = "Ship", int skill = 0) {
        UnitEff* e = UnitEffManager::Instance->GetEff(name);
        if (e != nullptr) e->init(anchor_->transform(), false, 0.0f, false, skill, role, Vector3(), 0.0f);
        return e;
    }
    // The clock is set before the tick so that the update sees the new time. The 0.02 s engine
    // step stays the same however far the combat clock jumps.
    void Frame(int combatTime) {
        Global::CombatTime = combatTime;
        engine_.Tick(0.02f);
    }

    // Members are destroyed in reverse order, so the templates are released while the engine is
    // still alive.
    Engine engine_;
    std::map<std::string, std::unique_ptr<GameObject>> templates_;
    GameObject* ship_ = nullptr;
    GameObject* anchor_ = nullptr;
};

TEST_F(UnitEffTest, LifetimesRunOnTheCombatClockAndEndWhenItIsSetBack) {
    UnitEff* flash = Play("Flash");
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->use);
    EXPECT_EQ(flash->_nowDuration, 1500);
    // One millisecond before the deadline the effect still runs; at exactly 1500 it has ended.
    Frame(1499);
    EXPECT_TRUE(flash->use);
    Frame(1500);
    EXPECT_FALSE(flash->use);
    // An ended effect is switched off, parked and put in its pool, and has left the live list.
    EXPECT_FALSE(flash->gameObject()->activeSelf());
    EXPECT_EQ(flash->transform()->position(), UnitEffManager::kParking);
    EXPECT_EQ(UnitEffManager::Instance->PoolSize("Flash"), 1u);
    EXPECT_TRUE(UnitEffManager::Instance->effs().empty());

    // The pool gives the same instance again; the game-over reset of the clock ends it.
    Frame(5000);
    EXPECT_EQ(Play("Flash"), flash);
    UnitEff* aura = Play("Aura");
    // Restarted at 5000, flash is due at 5500. Since 0 is below that, a check for a passed
    // deadline alone would keep it running.
    Frame(0);
    EXPECT_FALSE(flash->use) << "a clock set back must not leave the effect running for ever";
    EXPECT_TRUE(aura->use) << "an effect without a lifetime runs until stopped";
    aura->Stop();
    EXPECT_FALSE(aura->use);
}

TEST_F(UnitEffTest, RenewingKeepsOneCopyAndStopsGoByRoleAndSkill) {
    UnitEff* a = Play("Aura", "Ship", 0);
    UnitEff* b = Play("Flash", "Ship", 7);
    UnitEff* c = Play("Flash", "Other", 7);
    ASSERT_TRUE(a && b && c);
    // Both are in use at once, so the pool must supply two instances of the same template.
    EXPECT_NE(b, c);
    Frame(1400);
    // The lifetime starts afresh from the current time: 1400 + 500 = 1900, not the old deadline of
    // 1500 plus 500.
    b->ResetTime();
    EXPECT_EQ(b->_nowDuration, 1900);

    // Role and skill must both match: a shares the role and c shares the skill, yet b alone stops.
    UnitEffManager::Instance->StopEff("Ship", 7);
    EXPECT_TRUE(a->use) << "another skill's effect goes on";
    EXPECT_FALSE(b->use);
    EXPECT_TRUE(c->use) << "another role's effect goes on";
    UnitEffManager::Instance->StopEff("Ship", 0);
    EXPECT_FALSE(a->use);
    EXPECT_TRUE(c->use);
}

TEST_F(UnitEffTest, AMissingTemplateGivesNoneAndOneWarning) {
    // The three failed requests may log one warning between them, so repeating a missing name must
    // stay quiet.
    testing::LogCapture log;
    EXPECT_EQ(UnitEffManager::Instance->GetEff("Nope"), nullptr);
    EXPECT_EQ(UnitEffManager::Instance->GetEff("Nope"), nullptr);
    EXPECT_EQ(UnitEffManager::Instance->GetEff(""), nullptr);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

// An effect that goes with its ship leaves the live list and the pools: no dangling entry.
TEST_F(UnitEffTest, AnEffectDestroyedWithItsShipIsForgotten) {
    UnitEff* flash = Play("Flash");
    ASSERT_NE(flash, nullptr);
    ASSERT_EQ(UnitEffManager::Instance->effs().size(), 1u);
    // The effect hangs below the ship's anchor and is destroyed with it. From here flash dangles,
    // so the checks ask the manager instead.
    Object::DestroyImmediate(ship_);
    EXPECT_TRUE(UnitEffManager::Instance->effs().empty());
    // 2000 is past the deadline of 1500, so an entry left in the live list would be touched by
    // this tick.
    Frame(2000);
    EXPECT_EQ(UnitEffManager::Instance->PoolSize("Flash"), 0u);
}

}  // namespace
}  // namespace naval

namespace naval {
namespace {

// The named effects per role on the same scene: one copy of a name per role, restarted in
// place; stops by role, skill and name.
class UnitFXTest : public ::testing::Test {
  protected:
    UnitFXTest() : engine_(EngineConfig{}) {
        UnitFX::RegisterType();
        // Here Duration is already in milliseconds: 400 started at 100 ends at 500.
        templates_["Effects/Board"] = Template::Parse(
            R"(<GameObject name="Board"><Component type="UnitFX"><Field name="Duration" value="400"/></Component>)"
            R"(</GameObject>)",
            "Board");
        templates_["Effects/Halo"] = Template::Parse(
            R"(<GameObject name="Halo"><Component type="UnitFX"><Field name="Duration" value="-1"/></Component>)"
            R"(</GameObject>)",
            "Halo");
        CommonFunc::SetAssetLookup([this](std::string_view path) -> Object* {
            auto it = templates_.find(std::string(path));
            return it != templates_.end() ? it->second.get() : nullptr;
        });
        engine_.sceneManager().RegisterScene("Battle", [](Scene&) {});
        engine_.sceneManager().LoadScene("Battle");
        engine_.Tick(0.0f);
        target_ = GameObject::Create("UIBattle");
        Global::CombatTime = 100;
    }
    ~UnitFXTest() override {
        // The manager is reached through a static Instance and is not a fixture member, so its
        // effects are cleared here, before the engine and templates go.
        EffectManager::Clear();
        CommonFunc::SetAssetLookup(nullptr);
        Global::CombatTime = 0;
    }
    // Add also returns null when it restarts a running effect, so a null result does not mean that
    // nothing runs under that name.
    UnitFX* Start(int role, const char* name, int skill) {
        UnitFX* fx = EffectManager::Instance().Add(role, name, skill);
        if (fx != nullptr) fx->Init(Vector3(1.0f, 2.0f, 3.0f), target_->transform(), false, false);
        return fx;
    }
    Engine engine_;
    std::map<std::string, std::unique_ptr<GameObject>> templates_;
    GameObject* target_ = nullptr;
};

TEST_F(UnitFXTest, ANameTheRoleRunsRestartsInsteadOfASecondCopy) {
    UnitFX* board = Start(1, "Board", 5);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->_curDuration, 500);
    Global::CombatTime = 300;
    // The same role and name moves the running copy's deadline to 300 + 400 = 700 and returns
    // null, leaving the caller nothing to Init.
    EXPECT_EQ(EffectManager::Instance().Add(1, "Board", 5), nullptr);
    EXPECT_EQ(board->_curDuration, 700) << "restarted";
    EXPECT_TRUE(board->Running());
    UnitFX* other = Start(2, "Board", 5);
    EXPECT_NE(other, board) << "another role gets its own copy";
    // The end is inclusive: at exactly 700 the effect stops and can no longer be found by role and
    // name.
    Global::CombatTime = 700;
    engine_.Tick(0.0f);
    EXPECT_FALSE(board->Running());
    EXPECT_EQ(EffectManager::Instance().Running(1, "Board"), nullptr);
    EXPECT_EQ(EffectManager::Instance().Add(1, "", 0), nullptr);
    EXPECT_EQ(EffectManager::Instance().Add(1, "Missing", 0), nullptr);
}

TEST_F(UnitFXTest, StopsGoByRoleSkillAndName) {
    UnitFX* a = Start(1, "Board", 5);
    UnitFX* b = Start(1, "Halo", 6);
    UnitFX* c = Start(2, "Halo", 5);
    // An empty name matches whatever name the effect has, but role 1 and skill 5 must still both
    // fit: b differs in skill, c in role.
    EffectManager::Instance().Stop(1, 5, "");
    EXPECT_FALSE(a->Running());
    EXPECT_TRUE(b->Running());
    EXPECT_TRUE(c->Running());
    // Role -1 stands for every role, and skill 0 does not filter here: b ran with skill 6 and c
    // with skill 5.
    EffectManager::Instance().Stop(-1, 0, "Halo");
    EXPECT_FALSE(b->Running());
    EXPECT_FALSE(c->Running());
    Start(1, "Board", 5);
    Start(3, "Halo", 9);
    // With no role, skill or name to narrow it, the call ends everything still running.
    EffectManager::Instance().Stop(-1, 0, "");
    EXPECT_EQ(EffectManager::Instance().Running(1, "Board"), nullptr);
    EXPECT_EQ(EffectManager::Instance().Running(3, "Halo"), nullptr);
    // The game-over reset of the clock ends a timed effect too.
    UnitFX* late = Start(4, "Board", 0);
    // Started at 100, the effect is due at 500; the clock falls below its start without reaching
    // that.
    Global::CombatTime = 0;
    engine_.Tick(0.0f);
    EXPECT_FALSE(late->Running());
}

}  // namespace
}  // namespace naval
