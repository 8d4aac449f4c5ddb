/*
 * Drives the bridge through a real engine run: the fixture loads the main scene, waits until the
 * harbour and its window manager exist, then listens to the shared connect response signal. Queued
 * results travel from DispatchConnect through the bridge's queue and reach that listener as frames
 * are ticked, while the direct operations take effect inside the call. The last test builds its
 * own engine because its model has to be registered before the scene's contexts make their
 * bindings.
 */
#include "app/contexts/MvcsManager.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "app/IRoleInformation.h"
#include "app/contexts/AppSignals.h"
#include "app/testing/AppTestSupport.h"
#include "platform/di/Context.h"

namespace naval {
namespace {

class MvcsManagerTest : public testing::AppFixture {
  protected:
    MvcsManagerTest() {
        engine_.sceneManager().LoadScene(AppScenes::kMainScene);
        EXPECT_TRUE(FramesUntil([&] { return ActiveScene() == "MainIslands" && UIManager::Instance(); }));
        bridge_ = MvcsManager::Instance();
        response_ = Context::FirstContext()->injectionBinder().GetInstance<ConnectServerResponseSignal>();
        // Records the value and the delivering thread side by side, so a test can check both order
        // and thread affinity.
        response_->AddListener([this](const bool& ok) {
            results_.push_back(ok);
            threads_.push_back(std::this_thread::get_id());
        });
    }
    MvcsManager* bridge_ = nullptr;
    ConnectServerResponseSignal* response_ = nullptr;
    std::vector<bool> results_;
    std::vector<std::thread::id> threads_;
};

TEST_F(MvcsManagerTest, QueuedResultsFromAnotherThreadArriveOnTheMainThreadOnePerFrameInOrder) {
    ASSERT_NE(bridge_, nullptr);
    std::thread worker([this] {
        bridge_->DispatchConnect(false);
        bridge_->DispatchConnect(true);
        bridge_->DispatchConnect(false);
    });
    worker.join();
    // Joining the worker proves all three results are queued, yet none is delivered until a frame
    // runs.
    EXPECT_TRUE(results_.empty());
    EXPECT_EQ(bridge_->queued(), 3u);
    Frame();
    EXPECT_EQ(results_, (std::vector<bool>{false}));
    Frame();
    EXPECT_EQ(results_, (std::vector<bool>{false, true}));
    Frame();
    // The fourth frame finds the queue empty: three results after four frames, so nothing is
    // delivered twice.
    Frame();
    EXPECT_EQ(results_, (std::vector<bool>{false, true, false}));
    for (std::thread::id id : threads_) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(MvcsManagerTest, ResultQueuedByAQueuedDispatchWaitsForTheNextFrame) {
    // This listener queues a new result while the first is being dispatched. The frame must leave
    // it in the queue, hence one result seen and one still waiting.
    response_->AddOnce([this](const bool&) { bridge_->DispatchConnect(true); });
    bridge_->DispatchConnect(false);
    Frame();
    EXPECT_EQ(results_, (std::vector<bool>{false}));
    EXPECT_EQ(bridge_->queued(), 1u);
    Frame();
    EXPECT_EQ(results_, (std::vector<bool>{false, true}));
}

TEST_F(MvcsManagerTest, DirectOperationsResolveTheSharedSignalsAtTheCall) {
    EXPECT_EQ(bridge_->GetRoleName(), "");
    EXPECT_NE(bridge_->GetRoleInformation(), nullptr);
    EXPECT_EQ(bridge_->GeRoleInformation(), bridge_->GetRoleInformation());
    EXPECT_NE(bridge_->GetRoomInformation(), nullptr);

    // The battle-screen signals reach a listener that a scene context resolved.
    Context* harbour = Context::FirstContext()->children().at(0);
    std::vector<int> hp;
    // Packs both arguments into one number: id 7 and value 42 give 7 * 1000 + 42 = 7042, so a
    // wrong or swapped argument shows.
    harbour->injectionBinder().GetInstance<SetTopUIHpSignal>()->AddListener(
        [&hp](const int& id, const float& v) { hp.push_back(id * 1000 + static_cast<int>(v)); });
    bridge_->SetTopUIHpSignal(7, 42.0f);
    EXPECT_EQ(hp, (std::vector<int>{7042}));

    int requests = 0;
    Context::FirstContext()->injectionBinder().GetInstance<ConnectServerRequestSignal>()->AddListener(
        [&requests] { ++requests; });
    bridge_->Reconnect();
    EXPECT_EQ(requests, 1);

    // The scene change behaves as a command's dispatch of LoadSceneSignal.
    bridge_->LoadScene("MainIslands", true, FInt::One);
    EXPECT_TRUE(UIManager::Instance()->IsOpen("LoadingWindow"));
}

TEST_F(MvcsManagerTest, ASecondBridgeLeavesTheFirstInPlaceAndAGoneBridgeDropsItsQueue) {
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<MvcsManager>();
    EXPECT_EQ(MvcsManager::Instance(), bridge_);
    // Destroying the second bridge must not clear the instance pointer, which still belongs to the
    // first.
    Object::DestroyImmediate(other);
    EXPECT_EQ(MvcsManager::Instance(), bridge_);

    bridge_->DispatchConnect(true);
    // Shutdown takes the bridge with its scene while one result is still queued; bridge_ must not
    // be used after this.
    engine_.sceneManager().Shutdown();
    EXPECT_EQ(MvcsManager::Instance(), nullptr);
    Frame();
    EXPECT_TRUE(results_.empty());
}

// A model the lobby layer would install: the bridge reads its role's name.
class NamedRole final : public IRoleInformation {
  public:
    bool HasRole() const override { return true; }
    std::string RoleName() const override { return "Captain"; }
};

TEST(MvcsManagerModelTest, RoleNameComesFromTheInstalledModel) {
    testing::AppDataDir data;
    ManualClock clock;
    Engine engine(EngineConfig{data.path(), {}, &clock});
    testing::LogCapture log;
    // Has to come before LoadScene: contexts copy the registered singletons into their binder
    // while they are being built.
    CrossContextSingletons::Register<IRoleInformation, NamedRole>("RoleInformation");
    AppScenes::Register(engine.sceneManager());
    engine.sceneManager().LoadScene(AppScenes::kMainScene);
    for (int i = 0; i < 3; ++i) engine.Tick(0.016f);
    ASSERT_NE(MvcsManager::Instance(), nullptr);
    EXPECT_EQ(MvcsManager::Instance()->GetRoleName(), "Captain");
    // No fixture cleans up here, so the scenes go first and then the statics they used are put
    // back for later tests.
    engine.sceneManager().Shutdown();
    CrossContextSingletons::ResetToDefaults();
    GameMusicMgr::GetInstance().Reset();
    MusicMgr::Reset();
}

}  // namespace
}  // namespace naval
