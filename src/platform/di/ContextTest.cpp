/*
 * Exercises contexts end to end: sharing between parent and child, command dispatch, injection
 * failures and the rules for rebinding. Commands append to the global g_trace, and tests compare
 * it with an expected list, so the order and the number of runs are checked together. The fixture
 * holds one root and one child; MakeRoot has to come before MakeChild, because the first context
 * started becomes the root. Error lines are checked through the log capture, and TearDown confirms
 * that no root is left over for the next test.
 */
#include "platform/di/Context.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

std::vector<std::string> g_trace;

class IRoleModel {
  public:
    virtual ~IRoleModel() = default;
    int coins = 0;
};
class RoleModel : public IRoleModel {};
class RoomModel {};

class StartSignal : public Signal<> {};
class NoviceSignal : public Signal<int> {};
class LoadSignal : public Signal<std::string, bool> {};
class PairSignal : public Signal<int, int> {};

// Records which context ran it and what it was given.
class NoviceCommand : public Command {
  public:
    int id = 0;
    Context* context = nullptr;
    IRoleModel* role = nullptr;
    // id takes the signal's int argument. context and role come from the binder of the context
    // that made the command, so a child's command gets the child as context but the root's shared
    // role model.
    void Inject(Injector& in) override { in(id)(context)(role); }
    void Execute() override {
        role->coins += id;
        // Only a context with a parent gets the child prefix, so one dispatch that reaches two
        // contexts leaves two distinguishable entries.
        g_trace.push_back((context->parent() ? "child:" : "root:") + std::to_string(id));
    }
};

class LoadCommand : public Command {
  public:
    std::string sceneName;
    bool synLoad = false;
    void Inject(Injector& in) override { in(sceneName)(synLoad); }
    void Execute() override { g_trace.push_back("load " + sceneName + (synLoad ? " behind" : " direct")); }
};

// Dispatches LoadSignal from inside its Execute.
class StartupCommand : public Command {
  public:
    LoadSignal* loadSignal = nullptr;
    StartSignal* startSignal = nullptr;
    void Inject(Injector& in) override { in(loadSignal)(startSignal); }
    void Execute() override {
        g_trace.push_back("startup begin");
        startSignal->Dispatch();  // a nested dispatch must not run a run-once binding again
        loadSignal->Dispatch("MainIslands", true);
        g_trace.push_back("startup end");
    }
};

class PairCommand : public Command {
  public:
    int first = 0;
    int second = 0;
    void Inject(Injector& in) override { in(first)(second); }
    void Execute() override { g_trace.push_back(std::to_string(first) + "," + std::to_string(second)); }
};

class CountingCommand : public Command {
  public:
    // Static, so the counts outlast the command objects, which are gone once their dispatch is
    // over.
    static inline int made = 0;
    static inline int alive = 0;
    // Per object: a command object reused for a second dispatch would report 2 here.
    int runs = 0;
    CountingCommand() {
        ++made;
        ++alive;
    }
    ~CountingCommand() override { --alive; }
    void Execute() override {
        ++runs;
        g_trace.push_back("runs " + std::to_string(runs) + " alive " + std::to_string(alive));
    }
};

class NeedsRoomCommand : public Command {
  public:
    // Left unbound in the test that uses this command, so injection fails and the trace line below
    // must not appear.
    RoomModel* room = nullptr;
    void Inject(Injector& in) override { in(room); }
    void Execute() override { g_trace.push_back("needs room ran"); }
};

// Binds the shared list first, as every context does, then its own bindings.
class TestContext : public Context {
  public:
    using Bindings = std::function<void(TestContext&)>;
    // The callback is only stored here. It runs from Start, when the object is fully built and the
    // virtual mapBindings reaches this class.
    TestContext(Bindings bindings) : Context(nullptr), bindings_(std::move(bindings)) {}

  protected:
    void mapBindings() override {
        // In a child these three calls find the root's instances through the parent and add no
        // local binding.
        injectionBinder().BindSingleton<IRoleModel, RoleModel>(Scope::CrossContext);
        injectionBinder().BindSingleton<NoviceSignal>(Scope::CrossContext);
        injectionBinder().BindSingleton<LoadSignal>(Scope::CrossContext);
        // MakeRoot and MakeChild pass an empty function by default, and calling an empty
        // std::function throws.
        if (bindings_) bindings_(*this);
    }

  private:
    Bindings bindings_;
};

class ContextTest : public ::testing::Test {
  protected:
    void SetUp() override { g_trace.clear(); }
    // The child goes first because its command bindings may be attached to signals that the root
    // owns.
    void TearDown() override {
        child.reset();
        root.reset();
        EXPECT_EQ(Context::FirstContext(), nullptr);
    }
    TestContext& MakeRoot(TestContext::Bindings b = {}) {
        root = std::make_unique<TestContext>(std::move(b));
        root->Start();
        return *root;
    }
    TestContext& MakeChild(TestContext::Bindings b = {}) {
        child = std::make_unique<TestContext>(std::move(b));
        child->Start();
        return *child;
    }

    testing::LogCapture log;
    std::unique_ptr<TestContext> root;
    std::unique_ptr<TestContext> child;
};

TEST_F(ContextTest, FirstContextIsTheRootAndCrossContextSingletonsAreShared) {
    // RoomModel takes the default Context scope, which makes it the counterexample to the shared
    // types.
    TestContext& r = MakeRoot([](TestContext& c) { c.injectionBinder().BindSingleton<RoomModel>(); });
    // Counted before the child starts, so the later comparison shows that the child's repeated
    // binds added nothing to the root.
    const std::size_t rootBindings = r.injectionBinder().bindingCount();
    TestContext& c = MakeChild();

    EXPECT_EQ(Context::FirstContext(), &r);
    EXPECT_EQ(c.parent(), &r);
    EXPECT_EQ(r.children(), (std::vector<Context*>{&c}));

    IRoleModel* shared = r.injectionBinder().GetInstance<IRoleModel>();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(c.injectionBinder().GetInstance<IRoleModel>(), shared);
    EXPECT_EQ(c.injectionBinder().GetInstance<NoviceSignal>(),
              r.injectionBinder().GetInstance<NoviceSignal>());
    EXPECT_FALSE(c.injectionBinder().HasLocalBinding(TypeKeyOf<IRoleModel>()))
        << "the child's own cross-context binding kept the root's instance";
    EXPECT_EQ(r.injectionBinder().bindingCount(), rootBindings);

    EXPECT_EQ(c.injectionBinder().TryGetInstance<RoomModel>(), nullptr)
        << "context-scope bindings stay in their context";
    // Lookup goes by the exact key used at binding. The object is a RoleModel, but it was stored
    // under IRoleModel.
    EXPECT_EQ(c.injectionBinder().TryGetInstance<RoleModel>(), nullptr) << "bound as the interface only";
    // Each context binds itself locally under Context, so the child's lookup stops before it
    // reaches the root.
    EXPECT_NE(c.injectionBinder().GetInstance<Context>(), r.injectionBinder().GetInstance<Context>());

    // Gives the same null as TryGetInstance above, but this form also logs the error checked next.
    EXPECT_EQ(c.injectionBinder().GetInstance<RoomModel>(), nullptr);
    EXPECT_TRUE(log.Has(LogType::Error, "nothing bound for"));
}

TEST_F(ContextTest, SharedStateOutlivesAChildAndANewChildFindsIt) {
    MakeRoot();
    // The child resolves the root's model, so the 500 is written to an object that the child does
    // not own.
    MakeChild().injectionBinder().GetInstance<IRoleModel>()->coins = 500;
    child->Remove();
    EXPECT_TRUE(root->children().empty());
    child.reset();
    EXPECT_EQ(MakeChild().injectionBinder().GetInstance<IRoleModel>()->coins, 500);
}

TEST_F(ContextTest, BindingsOfBothContextsRunOnASharedSignalUntilTheChildGoes) {
    auto bindNovice = [](TestContext& c) { c.commandBinder().Bind<NoviceSignal, NoviceCommand>(); };
    MakeRoot(bindNovice);
    MakeChild(bindNovice);
    NoviceSignal* s = root->injectionBinder().GetInstance<NoviceSignal>();

    s->Dispatch(3);
    // The root bound its command first and so runs first.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"root:3", "child:3"}));
    // One dispatch of 3 runs two commands on the same model: 0 + 3 + 3 = 6.
    EXPECT_EQ(root->injectionBinder().GetInstance<IRoleModel>()->coins, 6);

    g_trace.clear();
    // No Remove call comes first: destroying the context alone has to detach its command from the
    // shared signal.
    child.reset();  // the scene's context view went
    s->Dispatch(4);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"root:4"}));
}

TEST_F(ContextTest, RemovingTheRootRemovesItsChildren) {
    MakeRoot();
    MakeChild([](TestContext& c) { c.commandBinder().Bind<NoviceSignal, NoviceCommand>(); });
    NoviceSignal* s = root->injectionBinder().GetInstance<NoviceSignal>();
    // Only the child binds a command here, so this single listener belongs to it.
    ASSERT_EQ(s->listenerCount(), 1u);
    // The signal pointer stays usable afterwards, since a removed context keeps its singletons
    // until it is destroyed.
    root->Remove();
    EXPECT_FALSE(child->isLive());
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(s->listenerCount(), 0u) << "the child's binding left the root's signal before the root goes";
    EXPECT_EQ(Context::FirstContext(), nullptr);
}

TEST_F(ContextTest, OnceBindingRunsOnTheFirstDispatchOnlyAndCommandsChainSynchronously) {
    MakeRoot([](TestContext& c) {
        c.commandBinder().Bind<LoadSignal, LoadCommand>();
        c.commandBinder().Bind<StartSignal, StartupCommand>().Once();
    });
    // TestContext's own list does not include StartSignal, so this instance can only come from the
    // command binding.
    StartSignal* start = root->injectionBinder().GetInstance<StartSignal>();
    ASSERT_NE(start, nullptr) << "binding a signal to a command binds the signal";
    EXPECT_EQ(root->commandBinder().bindingCount(), 2u);

    start->Dispatch();
    // "startup begin" appears once although the command dispatches StartSignal again. The load
    // entry sits between the two startup entries because the nested dispatch finishes before it
    // returns.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"startup begin", "load MainIslands behind", "startup end"}));
    // Two bindings less the used run-once one leaves the LoadSignal binding.
    EXPECT_EQ(root->commandBinder().bindingCount(), 1u);
    EXPECT_EQ(start->listenerCount(), 0u);

    g_trace.clear();
    start->Dispatch();
    EXPECT_TRUE(g_trace.empty());
}

TEST_F(ContextTest, EveryDispatchMakesAFreshCommandAndDestroysItAfterExecute) {
    // made is reset because it only grows. alive needs no reset, as it falls back to 0 when each
    // command is destroyed.
    CountingCommand::made = 0;
    MakeRoot([](TestContext& c) { c.commandBinder().Bind<StartSignal, CountingCommand>(); });
    StartSignal* start = root->injectionBinder().GetInstance<StartSignal>();
    start->Dispatch();
    start->Dispatch();
    // "alive 1" in the second entry shows that the first command was destroyed before the second
    // one ran.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"runs 1 alive 1", "runs 1 alive 1"}));
    EXPECT_EQ(CountingCommand::made, 2);
    EXPECT_EQ(CountingCommand::alive, 0);
}

TEST_F(ContextTest, ArgumentsOfOneTypeFillMembersInArgumentOrder) {
    MakeRoot([](TestContext& c) { c.commandBinder().Bind<PairSignal, PairCommand>(); });
    // Both arguments are int, so type alone cannot tell them apart: first takes 3 and marks it
    // used, then second skips it and takes 4.
    root->injectionBinder().GetInstance<PairSignal>()->Dispatch(3, 4);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"3,4"}));
}

TEST_F(ContextTest, UntypedDispatchRunsCommandsAndRejectsWrongTypes) {
    MakeRoot([](TestContext& c) { c.commandBinder().Bind<LoadSignal, LoadCommand>(); });
    MakeChild();
    // Resolved by type key alone, as a queue filled on another thread is.
    BaseSignal* s = child->injectionBinder().FindSignal(TypeKeyOf<LoadSignal>());
    // The child has no local LoadSignal binding, so its lookup by key ends at the root's shared
    // instance.
    ASSERT_EQ(s, root->injectionBinder().GetInstance<LoadSignal>());
    EXPECT_EQ(child->injectionBinder().FindSignal(TypeKeyOf<IRoleModel>()), nullptr) << "not a signal";
    EXPECT_TRUE(s->DispatchBoxed({Boxed::Of("GameScene"), Boxed::Of(false)}));
    EXPECT_EQ(g_trace, (std::vector<std::string>{"load GameScene direct"}));

    g_trace.clear();
    // The 0 is boxed as an int and is not converted to bool. One wrong argument refuses the whole
    // dispatch, and the message counts arguments from 1.
    EXPECT_FALSE(s->DispatchBoxed({Boxed::Of("GameScene"), Boxed::Of(0)}));
    EXPECT_TRUE(g_trace.empty());
    EXPECT_TRUE(log.Has(LogType::Error, "LoadSignal: argument 2 is int, expected bool"));
}

TEST_F(ContextTest, ACommandWhoseInjectionFailsDoesNotRun) {
    MakeRoot([](TestContext& c) { c.commandBinder().Bind<StartSignal, NeedsRoomCommand>().Once(); });
    StartSignal* start = root->injectionBinder().GetInstance<StartSignal>();
    start->Dispatch();
    EXPECT_TRUE(g_trace.empty());
    EXPECT_TRUE(log.Has(LogType::Error,
                        "Injecting naval::{anonymous}::NeedsRoomCommand: nothing bound for "
                        "naval::{anonymous}::RoomModel*"));
    EXPECT_TRUE(log.Has(LogType::Error, "not executed"));
    // The failed injection does not keep the binding for a retry, so binding RoomModel later would
    // not make this command run.
    EXPECT_EQ(root->commandBinder().bindingCount(), 0u)
        << "a run-once binding is used up by its first dispatch";
}

TEST_F(ContextTest, BindingRulesKeepSharedInstancesSafe) {
    // A bare binder with no context and no parent, so each result below comes from local bindings
    // alone.
    InjectionBinder binder;
    RoomModel* room = binder.BindSingleton<RoomModel>();
    EXPECT_EQ(binder.BindSingleton<RoomModel>(), room) << "binding again keeps the instance";
    RoomModel other;
    // Refused because the existing binding owns its object; room must stay valid for those already
    // holding it.
    EXPECT_FALSE(binder.BindInstance(&other)) << "an owned singleton is never replaced under its users";
    EXPECT_EQ(binder.GetInstance<RoomModel>(), room);
    EXPECT_TRUE(log.Has(LogType::Error, "already bound here in another way"));

    EXPECT_TRUE(binder.BindValue(std::string("NextScene")));
    // A value binding has no owned singleton behind it, so a second bind of the same type replaces
    // it.
    EXPECT_TRUE(binder.BindValue(std::string("Replaced")));
    EXPECT_EQ(*binder.FindValue(TypeKeyOf<std::string>())->As<std::string>(), "Replaced");
    EXPECT_TRUE(binder.Unbind<std::string>());
    // The first Unbind removed the only string binding, so the second finds nothing and reports
    // false.
    EXPECT_FALSE(binder.Unbind<std::string>());
    EXPECT_FALSE(binder.HasBinding<std::string>());
}

}  // namespace
}  // namespace naval
