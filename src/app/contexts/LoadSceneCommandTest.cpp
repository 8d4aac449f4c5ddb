/*
 * Sends LoadSceneSignal through running contexts and checks the war level, the windows and the
 * active scene that result. Each test begins in the harbour, reached by way of the start scene,
 * and steps frames where a scene change has to finish.
 */
#include "app/contexts/LoadSceneCommand.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "app/contexts/AppSignals.h"
#include "app/testing/AppTestSupport.h"
#include "app/windows/LoadingWindowMediator.h"
#include "foundation/Constant.h"
#include "platform/di/Context.h"

namespace naval {
namespace {

class LoadSceneCommandTest : public testing::AppFixture {
  protected:
    // The scene name alone is not enough to wait for: the window manager comes from the harbour's
    // start command, and the tests use it at once. EXPECT is used because gtest's fatal assertions
    // cannot stand in a constructor.
    LoadSceneCommandTest() {
        engine_.sceneManager().LoadScene(AppScenes::kMainScene);
        EXPECT_TRUE(FramesUntil([&] { return ActiveScene() == "MainIslands" && UIManager::Instance(); }));
        signal_ = Context::FirstContext()->injectionBinder().GetInstance<LoadSceneSignal>();
    }
    LoadSceneSignal* signal_ = nullptr;
};

TEST_F(LoadSceneCommandTest, OtherFactorLoadsTheVariantBehindTheLoadingWindow) {
    // Differs from the 1 expected below, so the check proves that the command wrote the level.
    Constant::WarlevelId = 3;
    UIManager* harbour = UIManager::Instance();
    signal_->Dispatch("GameScene", true, FInt::Half);
    // The war level comes from the row of the name before the suffix.
    EXPECT_EQ(Constant::WarlevelId, 1);
    auto* m = dynamic_cast<LoadingWindowMediator*>(harbour->GetUIState("LoadingWindow")->UIWindowMediator);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->NextScene, "GameScene_T");
    // Checked before a frame runs, while the harbour's manager still exists: its own windows are
    // gone and the loading window has survived the clearing.
    EXPECT_EQ(harbour->windowNames(), (std::vector<std::string>{"LoadingWindow"}));
    ASSERT_TRUE(FramesUntil([&] { return log_.Has(LogType::Log, "Loading----------Over"); }));
    EXPECT_EQ(ActiveScene(), "GameScene_T");
    // The variant reads its own list, which this data set does not have.
    EXPECT_FALSE(log_.Has(LogType::Error, "TxtTable/Scenes/GameScene_T")) << "a scene may have no list";
}

TEST_F(LoadSceneCommandTest, DirectSwitchLeavesTheWindowsToTheSceneChange) {
    UIManager* harbour = UIManager::Instance();
    // The next scene's manager may take the freed one's address: tell them apart by id.
    const std::uint64_t harbourId = harbour->GetInstanceID();
    const auto before = harbour->windowNames();
    signal_->Dispatch("MainIslands", false, FInt::One);
    // The direct path returns before it touches a window, so the list is unchanged right after the
    // dispatch.
    EXPECT_EQ(harbour->windowNames(), before);
    EXPECT_FALSE(harbour->IsLoad("LoadingWindow"));
    Frame();
    // Source and target are both MainIslands, so the active scene's name cannot show that the
    // change took place; a manager with a new id does.
    ASSERT_TRUE(FramesUntil([&] {
        return UIManager::Instance() != nullptr && UIManager::Instance()->GetInstanceID() != harbourId;
    }));
    EXPECT_EQ(UIManager::Instance()->openWindowNames(),
              (std::vector<std::string>{"MainIslandsConnect", "PublicFunc", "MainIslands"}));
}

TEST_F(LoadSceneCommandTest, EmptyOrUnknownNamesChangeNothingTheyShouldNot) {
    Constant::WarlevelId = 4;
    // An empty name ends the command before the table lookup and the window calls.
    signal_->Dispatch("", true, FInt::One);
    EXPECT_TRUE(log_.Has(LogType::Error, "Can't load a module with a null or empty filepath："));
    EXPECT_FALSE(UIManager::Instance()->IsLoad("LoadingWindow"));
    // A scene without a war level row keeps the war level.
    signal_->Dispatch("MainIslands", true, FInt::One);
    EXPECT_EQ(Constant::WarlevelId, 4);
    EXPECT_TRUE(UIManager::Instance()->IsLoad("LoadingWindow"));
}

TEST_F(LoadSceneCommandTest, WarLevelTwoStartsWithKillFeedAndScoreHidden) {
    signal_->Dispatch("NoviceGuide", true, FInt::One);
    ASSERT_TRUE(FramesUntil([&] { return log_.Has(LogType::Log, "Loading----------Over"); }));
    UIManager* battle = UIManager::Instance();
    EXPECT_EQ(Constant::WarlevelId, 2);
    // All five windows of level 2 are loaded, but the start command has toggled RightUp and
    // Kill_Tip shut, so the open list below holds three.
    EXPECT_EQ(battle->windowNames(),
              (std::vector<std::string>{"NRightDown", "RightUp", "Death", "LeftUp", "Kill_Tip"}));
    EXPECT_EQ(battle->openWindowNames(), (std::vector<std::string>{"NRightDown", "Death", "LeftUp"}));
}

}  // namespace
}  // namespace naval
