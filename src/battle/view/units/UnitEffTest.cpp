#include "battle/view/units/UnitEff.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "battle/common/Global.h"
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
        templates_["Effects/Flash"] = Template::Parse(
            R"(<GameObject name="Flash"><Component type="UnitEff"><Field name="Duration" value="0.5"/></Component>)"
            R"(<GameObject name="Spark"/></GameObject>)",
            "Flash");
        templates_["Effects/Aura"] = Template::Parse(
            R"(<GameObject name="Aura"><Component type="UnitEff"><Field name="Duration" value="-1"/></Component>)"
            R"(</GameObject>)",
            "Aura");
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
        Global::CombatTime = 1000;
    }
    ~UnitEffTest() override {
        CommonFunc::SetAssetLookup(nullptr);
        Global::CombatTime = 0;
    }
    UnitEff* Play(const char* name, const char* role = "Ship", int skill = 0) {
        UnitEff* e = UnitEffManager::Instance->GetEff(name);
        if (e != nullptr) e->init(anchor_->transform(), false, 0.0f, false, skill, role, Vector3(), 0.0f);
        return e;
    }
    void Frame(int combatTime) {
        Global::CombatTime = combatTime;
        engine_.Tick(0.02f);
    }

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
    Frame(1499);
    EXPECT_TRUE(flash->use);
    Frame(1500);
    EXPECT_FALSE(flash->use);
    EXPECT_FALSE(flash->gameObject()->activeSelf());
    EXPECT_EQ(flash->transform()->position(), UnitEffManager::kParking);
    EXPECT_EQ(UnitEffManager::Instance->PoolSize("Flash"), 1u);
    EXPECT_TRUE(UnitEffManager::Instance->effs().empty());

    // The pool gives the same instance again; the game-over reset of the clock ends it.
    Frame(5000);
    EXPECT_EQ(Play("Flash"), flash);
    UnitEff* aura = Play("Aura");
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
    EXPECT_NE(b, c);
    Frame(1400);
    b->ResetTime();
    EXPECT_EQ(b->_nowDuration, 1900);

    UnitEffManager::Instance->StopEff("Ship", 7);
    EXPECT_TRUE(a->use) << "another skill's effect goes on";
    EXPECT_FALSE(b->use);
    EXPECT_TRUE(c->use) << "another role's effect goes on";
    UnitEffManager::Instance->StopEff("Ship", 0);
    EXPECT_FALSE(a->use);
    EXPECT_TRUE(c->use);
}

TEST_F(UnitEffTest, AMissingTemplateGivesNoneAndOneWarning) {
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
    Object::DestroyImmediate(ship_);
    EXPECT_TRUE(UnitEffManager::Instance->effs().empty());
    Frame(2000);
    EXPECT_EQ(UnitEffManager::Instance->PoolSize("Flash"), 0u);
}

}  // namespace
}  // namespace naval
