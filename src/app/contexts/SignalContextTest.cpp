/*
 * Checks how scene contexts nest, share signals and run commands, using real scene loads on the
 * fixture's engine. Test commands write to a global log, so the order of its entries shows the
 * order in which the contexts' commands ran. The bindings under test are added before any scene
 * loads, because contexts read them only while they are built. A small chain context covers nested
 * dispatch without the game's own scenes, and a separate test examines the singleton table with a
 * bare binder.
 */
#include "app/contexts/SignalContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/IRoleInformation.h"
#include "app/contexts/AppSignals.h"
#include "app/contexts/BattleBootstrap.h"
#include "app/contexts/MainBootstrap.h"
#include "app/contexts/MainContext.h"
#include "app/contexts/MainIslandsContext.h"
#include "app/contexts/MvcsManager.h"
#include "app/testing/AppTestSupport.h"
#include "foundation/Constant.h"
#include "platform/di/ContextView.h"
#include "platform/engine/GameObject.h"

namespace naval {
namespace {

using testing::AppFixture;

// Global because the binder creates the commands and a test holds no pointer to them; it outlives
// each test, so the fixture clears it.
std::vector<std::string> g_log;

// A signal shared by every context, bound to a command in two of them.
class StatusSignal : public Signal<int> {};

class RootStatusCommand : public Command {
  public:
    int status = 0;
    // Takes the dispatched int from the injector, so status holds the signal's argument by the
    // time Execute runs.
    void Inject(Injector& in) override { in(status); }
    void Execute() override { g_log.push_back("root " + std::to_string(status)); }
};
class HarbourStatusCommand : public Command {
  public:
    int status = 0;
    void Inject(Injector& in) override { in(status); }
    void Execute() override { g_log.push_back("harbour " + std::to_string(status)); }
};

class ContextsTest : public AppFixture {
  protected:
    ContextsTest() {
        g_log.clear();
        // The signal must be a cross-context singleton: with one instance for root and harbour, a
        // single Dispatch reaches the commands of both. The base fixture's destructor removes this
        // entry and the bindings added below.
        CrossContextSingletons::Register<StatusSignal>("StatusSignal");
        SignalContext::AddBindings("MainContext", [](SignalContext& c) {
            c.commandBinder().Bind<StatusSignal, RootStatusCommand>();
        });
        SignalContext::AddBindings("MainIslandsContext", [](SignalContext& c) {
            c.commandBinder().Bind<StatusSignal, HarbourStatusCommand>();
        });
    }
    void StartGame() {
        // The main scene leads on to the harbour by itself, so the wait covers both the scene
        // change and the creation of the window manager.
        engine_.sceneManager().LoadScene(AppScenes::kMainScene);
        ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "MainIslands" && UIManager::Instance(); }));
    }
    static Context* HarbourContext() {
        Context* root = Context::FirstContext();
        // The newest child is the last one; null when there is no root or it has no children.
        return root && !root->children().empty() ? root->children().back() : nullptr;
    }
};

TEST_F(ContextsTest, HarbourContextIsAChildOfTheRootAndSharesItsSingletons) {
    StartGame();
    Context* root = Context::FirstContext();
    ASSERT_NE(root, nullptr);
    EXPECT_NE(dynamic_cast<MainContext*>(root), nullptr);
    EXPECT_TRUE(root->contextView()->GetComponent<MainBootstrap>());
    ASSERT_EQ(root->children().size(), 1u);
    Context* harbour = root->children()[0];
    EXPECT_NE(dynamic_cast<MainIslandsContext*>(harbour), nullptr);
    EXPECT_EQ(harbour->parent(), root);

    InjectionBinder& r = root->injectionBinder();
    InjectionBinder& h = harbour->injectionBinder();
    EXPECT_EQ(h.GetInstance<IRoleInformation>(), r.GetInstance<IRoleInformation>());
    EXPECT_EQ(h.GetInstance<LoadSceneSignal>(), r.GetInstance<LoadSceneSignal>());
    EXPECT_EQ(h.GetInstance<ConnectServerResponseSignal>(), r.GetInstance<ConnectServerResponseSignal>());
    // This entry was registered by the fixture, which shows that added singletons are shared in
    // the same way as the built-in ones.
    EXPECT_EQ(h.GetInstance<StatusSignal>(), r.GetInstance<StatusSignal>());
    // The start signal is each context's own.
    EXPECT_NE(h.GetInstance<StartSignal>(), r.GetInstance<StartSignal>());
    // Only the root context carries the bridge.
    ASSERT_NE(MvcsManager::Instance(), nullptr);
    EXPECT_EQ(MvcsManager::Instance()->gameObject(), root->contextView());
    EXPECT_EQ(harbour->contextView()->GetComponent<MvcsManager>(), nullptr);
    // The harbour's start command: its three windows open, the tavern loaded and hidden.
    EXPECT_EQ(UIManager::Instance()->windowNames(),
              (std::vector<std::string>{"MainIslandsConnect", "PublicFunc", "Drunkery", "MainIslands"}));
    EXPECT_EQ(UIManager::Instance()->openWindowNames(),
              (std::vector<std::string>{"MainIslandsConnect", "PublicFunc", "MainIslands"}));
}

TEST_F(ContextsTest, StartCommandsAreBoundOnceAndRunOnce) {
    StartGame();
    Context* root = Context::FirstContext();
    Context* harbour = HarbourContext();
    // Both start commands have already run during StartGame, and a binding made with Once is
    // removed by its run, so the signal must now be unbound in each context.
    for (Context* c : {root, harbour}) {
        StartSignal* start = c->injectionBinder().GetInstance<StartSignal>();
        EXPECT_FALSE(c->commandBinder().IsBound(*start));
    }
    // A second start dispatch runs no start command: nothing loads, nothing opens twice.
    const auto before = UIManager::Instance()->windowNames();
    // The signal itself still resolves and dispatches after its command is unbound; only the
    // command is gone.
    static_cast<SignalContext*>(harbour)->DispatchStartSignal();
    static_cast<SignalContext*>(root)->DispatchStartSignal();
    EXPECT_EQ(UIManager::Instance()->windowNames(), before);
    EXPECT_FALSE(log_.Has(LogType::Error, "多次重复加载窗口"));
    // A scene load started by mistake would need some frames to show, so the active scene is
    // checked after a few.
    Frames(3);
    EXPECT_EQ(ActiveScene(), "MainIslands");
}

TEST_F(ContextsTest, SharedSignalRunsTheCommandOfEveryLiveContext) {
    StartGame();
    StatusSignal* status = Context::FirstContext()->injectionBinder().GetInstance<StatusSignal>();
    status->Dispatch(1);
    // The root bound its command first, so its entry comes before the harbour's.
    EXPECT_EQ(g_log, (std::vector<std::string>{"root 1", "harbour 1"}));

    // Back to the harbour after a battle: the new harbour context runs its
    // command once; the old one's binding is gone with its scene.
    engine_.sceneManager().LoadScene("GameScene");
    ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "GameScene"; }));
    Frames(2);
    g_log.clear();
    // The same signal pointer stays valid across the scene change, since the root context that
    // owns the shared instance is still alive.
    status->Dispatch(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"root 2"}));
    LoadAndStart("MainIslands");
    // One child, not two: the first harbour context left the root's list with its scene, otherwise
    // the dispatch below would log the harbour twice.
    ASSERT_EQ(Context::FirstContext()->children().size(), 1u);
    g_log.clear();
    status->Dispatch(3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"root 3", "harbour 3"}));
    EXPECT_EQ(UIManager::Instance()->openWindowNames(),
              (std::vector<std::string>{"MainIslandsConnect", "PublicFunc", "MainIslands"}));
}

// A command that dispatches another signal: that signal's commands run
// before its own Dispatch returns.
class InnerSignal : public Signal<std::string> {};
class OuterSignal : public Signal<> {};
class InnerCommand : public Command {
  public:
    std::string text;
    void Inject(Injector& in) override { in(text); }
    void Execute() override { g_log.push_back("inner " + text); }
};
class OuterCommand : public Command {
  public:
    InnerSignal* inner = nullptr;
    // Asks for the signal by pointer, so the injector resolves the context's instance, the same
    // one whose binding runs InnerCommand.
    void Inject(Injector& in) override { in(inner); }
    void Execute() override {
        g_log.push_back("outer before");
        inner->Dispatch("x");
        g_log.push_back("outer after");
    }
};
// Binds only commands for its two signals. That also makes the signals injectable, since neither
// is registered as a singleton, yet both are resolved below.
class ChainContext final : public SignalContext {
  public:
    using SignalContext::SignalContext;
    std::string_view contextName() const override { return "ChainContext"; }

  protected:
    void mapBindings() override {
        SignalContext::mapBindings();
        commandBinder().Bind<InnerSignal, InnerCommand>();
        commandBinder().Bind<OuterSignal, OuterCommand>();
    }
};
class ChainBootstrap final : public ContextView {
  protected:
    // Sends no start signal, so the context stays idle until the test dispatches something.
    void Start() override { BuildContext<ChainContext>(); }
};

TEST_F(ContextsTest, CommandDispatchingAnotherSignalRunsItSynchronously) {
    engine_.sceneManager().RegisterScene(
        "Chain", [](Scene&) { GameObject::Create("Chain")->AddComponent<ChainBootstrap>(); });
    engine_.sceneManager().LoadScene("Chain");
    // The bootstrap builds its context in Start, which needs a frame after the load.
    Frames(2);
    Context* c = Context::FirstContext();
    ASSERT_NE(c, nullptr);
    c->injectionBinder().GetInstance<OuterSignal>()->Dispatch();
    // "inner x" lies between the outer entries because the nested Dispatch runs its command to the
    // end before returning; a deferred dispatch would log it last.
    EXPECT_EQ(g_log, (std::vector<std::string>{"outer before", "inner x", "outer after"}));
    // Fresh commands per dispatch: the inner one takes each dispatch's text.
    g_log.clear();
    c->injectionBinder().GetInstance<InnerSignal>()->Dispatch("y");
    EXPECT_EQ(g_log, (std::vector<std::string>{"inner y"}));
    // The first context of a run carries the bridge even when it is not the game's.
    EXPECT_NE(c->contextView()->GetComponent<MvcsManager>(), nullptr);
}

TEST_F(ContextsTest, StartSceneGoesStraightToTheHarbourUnlessItIsTheReplayScene) {
    // Puts the game's own bootstrap into a scene with the replay name. The context is still built,
    // but after five frames no change to the harbour has happened.
    engine_.sceneManager().RegisterScene(
        "录像", [](Scene&) { GameObject::Create("MainBootstrap")->AddComponent<MainBootstrap>(); });
    engine_.sceneManager().LoadScene("录像");
    Frames(5);
    EXPECT_EQ(ActiveScene(), "录像");
    EXPECT_NE(Context::FirstContext(), nullptr);
}

TEST_F(ContextsTest, BattleBootstrapStartsTheMusicOnlyWithoutTheStartScene) {
    // Cleared first, so that a true value afterwards can only come from this scene's start.
    BattleBootstrap::bTestState = false;
    LoadAndStart("GameScene2");
    EXPECT_TRUE(BattleBootstrap::bTestState);
    // The level id follows the loaded battle scene: GameScene2 gives 3 here and GameScene3 gives 4
    // below.
    EXPECT_EQ(Constant::WarlevelId, 3);

    // Started from the harbour, the music manager exists already.
    engine_.sceneManager().Shutdown();
    // Cleared again because the first half left it true; it must now stay false through the
    // battle's start.
    BattleBootstrap::bTestState = false;
    StartGame();
    engine_.sceneManager().LoadScene("GameScene3");
    ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "GameScene3" && UIManager::Instance(); }));
    EXPECT_FALSE(BattleBootstrap::bTestState);
    EXPECT_EQ(Constant::WarlevelId, 4);
}

}  // namespace
}  // namespace naval

namespace naval {
namespace {

TEST(CrossContextSingletonsTest, EntriesAreReplacedByNameAndTheRestAreNamedAsMissing) {
    // This test has no fixture, so it resets the static table itself, here and at the end.
    CrossContextSingletons::ResetToDefaults();
    EXPECT_EQ(CrossContextSingletons::ExpectedNames().size(), 41u);
    // Kept as a baseline instead of a fixed number, so registering more defaults does not break
    // the test.
    const std::size_t missing = CrossContextSingletons::MissingNames().size();
    EXPECT_TRUE(CrossContextSingletons::Has("LoadSceneSignal"));
    EXPECT_FALSE(CrossContextSingletons::Has("Kill_TipSignal"));
    // Entries are matched by name alone: a class unrelated to the expected one still fills the
    // gap, and the missing count drops by one.
    CrossContextSingletons::Register<StatusSignal>("Kill_TipSignal");
    EXPECT_EQ(CrossContextSingletons::MissingNames().size(), missing - 1);
    // Replacing an entry binds the new class under the name, once.
    CrossContextSingletons::Register<StatusSignal>("LoadSceneSignal");
    InjectionBinder binder;
    CrossContextSingletons::BindAll(binder);
    // StatusSignal now stands under two names, and BindAll must still bind it without a conflict.
    // LoadSceneSignal lost its only entry, so it no longer resolves.
    EXPECT_NE(binder.TryGetInstance<StatusSignal>(), nullptr);
    EXPECT_EQ(binder.TryGetInstance<LoadSceneSignal>(), nullptr);
    CrossContextSingletons::ResetToDefaults();
    EXPECT_EQ(CrossContextSingletons::MissingNames().size(), missing);
}

}  // namespace
}  // namespace naval
