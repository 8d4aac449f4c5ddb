// The end of a battle against the Python test lobby over TCP, played as a
// player would: from the harbour into a local battle of war level 1, its
// base falls, the result window reports the battle (the lobby checks the
// report against its verification text), shows the lobby's reward, and a
// touch brings the harbour back with the role known.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "app/AppScenes.h"
#include "app/windows/UIWindowsState.h"
#include "battle/actions/units/Unit.h"
#include "battle/loop/InputManager.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/Constant.h"
#include "lobby/commands/OtherCommands.h"
#include "lobby/net/LobbyTestPeer.h"
#include "platform/ui/Button.h"
#include "ui/battle/result/BattleFinishMediator.h"
#include "ui/battle/result/BattleFinishView.h"
#include "ui/battle/result/BattleResultHud.h"
#include "ui/lobby/testing/HarbourTestSupport.h"

namespace naval {
namespace {

using Clock = std::chrono::steady_clock;

// Gives the test a lobby peer of its own and the helpers that step frames until a condition holds.
// Conditions are polled instead of counting frames because the lobby answers over a real socket,
// at its own pace.
class ResultLobbyTest : public testing::HarbourFixture {
  protected:
    ResultLobbyTest() {
        // The battle reads more of the game's data than the harbour.
        namespace fs = std::filesystem;
        for (const char* sub : {"ActionConfig", "Effects", "MapWalls"})
            fs::copy(testing::AppSourceData() / sub, data_.path() / sub, fs::copy_options::recursive);
        fs::copy_file(testing::AppSourceData() / "VantrelGlobalConfig.json",
                      data_.path() / "VantrelGlobalConfig.json");
        // The war level and the last battle end are static state, so both are set here and again
        // in the destructor; otherwise a value left by one test would reach the next.
        Constant::WarlevelId = 1;
        LockStepSDKManager::ResetLastBattleEnd();
        BattleResultHud::Register();
        // Only a builder is registered for each battle scene name; the root object, its driver and
        // its input manager are made when that builder runs.
        for (const std::string& name : AppScenes::BattleSceneNames())
            AppScenes::AddSceneContent(name, [] {
                GameObject* root = GameObject::Create("SceneObjSprite");
                root->AddComponent<LockStepSDKManager>();
                auto* scene = root->AddComponent<SceneObjSprite>();
                scene->NoServer = true;
                scene->SetInput(GameObject::Create("InputManager")->AddComponent<InputManager>());
            });
    }
    ~ResultLobbyTest() override {
        Constant::WarlevelId = 1;
        LockStepSDKManager::ResetLastBattleEnd();
    }

    // Steps frames until pred holds, or returns false once realSeconds of wall time have passed.
    // The condition is tested before the clock and before a tick, so one that already holds costs
    // no frame. Game time follows real time, but a step is capped at 0.1 s: after a stall of 250
    // ms the game advances by 100 ms only, not in one large jump.
    template <class Pred>
    bool RunUntil(Pred pred, double realSeconds = 60.0) {
        const auto end = Clock::now() + std::chrono::duration<double>(realSeconds);
        auto last = Clock::now();
        while (!pred()) {
            if (Clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto now = Clock::now();
            Tick(std::min(0.1f, std::chrono::duration<float>(now - last).count()));
            last = now;
        }
        return true;
    }
    void EnterHarbour() {
        ASSERT_TRUE(peer->ready()) << "test lobby did not start";
        StartGame(false, [&](NetworkScript& n) {
            n.SocketType = ESocket::TCP;
            n.ServerPorts[0] = peer->port();
            // The process id keeps the device ids of test processes running side by side apart.
            n.SetDevID("result-" + std::to_string(::getpid()));
        });
        // The scene name alone is not enough: the role must also be in world chat and the loading
        // window gone before the novice step is reported done.
        ASSERT_TRUE(RunUntil([&] {
            return ActiveScene() == "NoviceGuide" && Role().inWorldChat && UIManager::Instance() &&
                   !Windows().IsLoad("LoadingWindow");
        }));
        ASSERT_TRUE(SendNoviceDone());
        MvcsManager::Instance()->LoadScene("MainIslands", false, FInt::One);
        ASSERT_TRUE(
            RunUntil([&] { return ActiveScene() == "MainIslands" && Windows().IsOpen("MainIslands"); }));
        Tick();
    }
    // Looks the view up afresh on each call and gives null until the window's state and its
    // mediator exist, so it can be polled and no pointer is kept across the scene change.
    BattleFinishView* Finish() {
        UIWindowsState* s = UIManager::Instance() ? Windows().GetUIState("BattleFinish") : nullptr;
        auto* m = s != nullptr ? dynamic_cast<BattleFinishMediator*>(s->UIWindowMediator) : nullptr;
        return m != nullptr ? m->view : nullptr;
    }

    std::optional<testing::LobbyTestPeer> peer{std::in_place, "tcp"};
};

TEST_F(ResultLobbyTest, TheLobbyTakesTheReportPaysTheRewardAndTheHarbourComesBackWithTheRole) {
    EnterHarbour();
    // Noted before the battle because the reward is checked as a difference: a role with 500 coins
    // must end with 600.
    const int coinBefore = Role().info.coin();
    const std::string name = Role().info.rolename();

    MvcsManager::Instance()->LoadScene("GameScene", true, FInt::One);
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "GameScene" && WarAPI::Protagonist != nullptr; }));
    // The other camp's base falls once the map has built it.
    const auto enemyBase = []() -> Unit* {
        // Null while the hero or the building is missing, which lets the wait below poll it. A
        // base counts as the enemy's when its owner differs from the hero's.
        WarRoleMgr& roles = WarRoleMgr::GetInstance();
        const WarRole* hero = WarAPI::Protagonist;
        for (const int32_t index : roles.GetArchitectureList()) {
            WarRole* r = roles.GetWarRole(index);
            Unit* u = r != nullptr ? r->GetUnit() : nullptr;
            if (hero != nullptr && u != nullptr && u->SubType() == UnitSubType::Base &&
                r->Own() != hero->Own())
                return u;
        }
        return nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return enemyBase() != nullptr; }));
    // The death handler is called directly, so the battle ends without any fighting.
    enemyBase()->OnDead();
    ASSERT_TRUE(RunUntil([] {
        const LockStepSDKManager* d = LockStepSDKManager::Instance();
        return d != nullptr && d->status == eStatus::Finished;
    }));
    ASSERT_TRUE(RunUntil([&] { return Finish() != nullptr; }));

    // The lobby checked the report and paid for the win.
    ASSERT_TRUE(RunUntil([&] { return Finish()->RewardObj->activeSelf(); }));
    EXPECT_EQ(Finish()->Gold->text(), "100");
    EXPECT_EQ(Finish()->Exp->text(), "50");
    EXPECT_EQ(Role().info.coin(), coinBefore + 100);
    // The mask takes no touch at first, so the click has to wait until it is interactable.
    ASSERT_TRUE(RunUntil([&] { return Finish()->MaskBtn->interactable(); }));
    EXPECT_EQ(Finish()->MaskTip->text(), "点击屏幕继续");

    ASSERT_TRUE(UiDriver::Click(Finish()->MaskBtn->gameObject()));
    ASSERT_TRUE(RunUntil([&] {
        return ActiveScene() == "MainIslands" && UIManager::Instance() && Windows().IsOpen("MainIslands") &&
               !Windows().IsLoad("LoadingWindow");
    }));
    Tick();
    EXPECT_EQ(TextOf("MainIslands", "NormalModeObj/Role/UserName"), name);
    EXPECT_EQ(TextOf("PublicFunc", "Gold/Num"), std::to_string(coinBefore + 100));
    EXPECT_FALSE(Windows().IsOpen("LoginWindow"));
}

}  // namespace
}  // namespace naval
