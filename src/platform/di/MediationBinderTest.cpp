/*
 * Runs mediation end to end with a real engine, context and scene objects. The fixture ticks once
 * so that Bootstrap starts and builds SceneContext, whose bindings the tests rely on. Tests then
 * add views to objects, and the mediators made for them append to one shared event list, which is
 * how the order of calls is checked. That list is global and outlives a test, so SetUp clears it
 * first.
 */
#include "platform/di/MediationBinder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/di/Context.h"
#include "platform/di/ContextView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

std::vector<std::string> g_events;

class NoteSignal : public Signal<std::string> {};
class OpenSignal : public Signal<> {};
class RoomModel {};

class PanelView : public View {};
class DerivedPanelView : public PanelView {};
class PlainView : public View {};
class CarriedView : public View {};
class NeedyView : public View {};

// Listens while it is registered, as window mediators do.
class PanelMediator : public Mediator {
  public:
    // Both fields are filled by Inject, which runs before PreRegister, so OnRegister can use them
    // without a null check.
    PanelView* view = nullptr;
    NoteSignal* note = nullptr;
    void Inject(Injector& in) override { in(view)(note); }
    void PreRegister() override { g_events.push_back("PreRegister"); }
    void OnRegister() override {
        // The injected field and viewComponent() are set in separate steps by the binder; "own"
        // shows that both ended up at the same view.
        g_events.push_back(std::string("OnRegister view=") + (view == viewComponent() ? "own" : "other"));
        listener_ = note->AddListener([this](const std::string& s) { g_events.push_back("note " + s); });
    }
    void OnRemove() override {
        g_events.push_back("OnRemove");
        // The listener captures this, so it has to leave the signal before the mediator is freed,
        // or the next dispatch would call into a dead object.
        note->RemoveListener(listener_);
    }

  private:
    ListenerId listener_ = 0;
};

// Holds nothing of its context, so it may outlive it (a carried window).
class CarriedMediator : public Mediator {
  public:
    CarriedView* view = nullptr;
    void Inject(Injector& in) override { in(view); }
    void OnRemove() override { g_events.push_back("carried OnRemove"); }
};

// SceneContext binds no RoomModel, so injecting this mediator fails, which is what its test needs.
class NeedyMediator : public Mediator {
  public:
    RoomModel* room = nullptr;
    void Inject(Injector& in) override { in(room); }
};

// Opens a panel under the context view, as a start command opens a window.
class OpenPanelCommand : public Command {
  public:
    GameObject* contextView = nullptr;
    MediationBinder* mediationBinder = nullptr;
    Context* context = nullptr;
    void Inject(Injector& in) override { in(contextView)(mediationBinder)(context); }
    void Execute() override {
        EXPECT_EQ(mediationBinder, &context->mediationBinder());
        // Adding the view wakes it, so its mediator is made and registered before Execute returns
        // and the test can look for it without a tick.
        GameObject::Create("Panel", contextView->transform())->AddComponent<PanelView>();
    }
};

class SceneContext : public Context {
  public:
    using Context::Context;

  protected:
    void mapBindings() override {
        injectionBinder().BindSingleton<NoteSignal>();
        commandBinder().Bind<OpenSignal, OpenPanelCommand>();
        mediationBinder().Bind<PanelView, PanelMediator>();
        mediationBinder().Bind<CarriedView, CarriedMediator>();
        mediationBinder().Bind<NeedyView, NeedyMediator>();
    }
};

class Bootstrap : public ContextView {
  protected:
    void Start() override { BuildContext<SceneContext>(); }
};

class MediationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_events.clear();
        sceneRoot = GameObject::Create("SceneRoot");
        bootstrap = sceneRoot->AddComponent<Bootstrap>();
        engine.Tick(0.02f);  // the bootstrap starts and builds its context
    }
    Context& context() { return *bootstrap->context(); }
    NoteSignal& note() { return *context().injectionBinder().GetInstance<NoteSignal>(); }

    testing::LogCapture log;
    ManualClock clock;
    // Declared after the clock it points to, and therefore destroyed before it.
    Engine engine{EngineConfig{"data", {}, &clock}};
    GameObject* sceneRoot = nullptr;
    Bootstrap* bootstrap = nullptr;
};

TEST_F(MediationTest, MediatorIsMadeWhenItsViewWakesAndRemovedWithIt) {
    ASSERT_NE(bootstrap->context(), nullptr);
    context().injectionBinder().GetInstance<OpenSignal>()->Dispatch();
    GameObject* panel = GameObject::Find("SceneRoot/Panel");
    ASSERT_NE(panel, nullptr);
    auto* view = panel->GetComponent<PanelView>();
    auto* mediator = panel->GetComponent<PanelMediator>();
    ASSERT_NE(mediator, nullptr);
    EXPECT_EQ(view->mediator(), mediator);
    EXPECT_EQ(mediator->view, view);
    EXPECT_EQ(view->binder(), &context().mediationBinder());
    EXPECT_EQ(g_events, (std::vector<std::string>{"PreRegister", "OnRegister view=own"}));

    note().Dispatch("hello");
    Object::Destroy(panel);
    // The panel is gone by the end of this tick, so "after" finds no listener and adds no event.
    engine.Tick(0.02f);
    note().Dispatch("after");
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"PreRegister", "OnRegister view=own", "note hello", "OnRemove"}));
    EXPECT_EQ(note().listenerCount(), 0u);
    EXPECT_EQ(context().mediationBinder().viewCount(), 0u);
}

TEST_F(MediationTest, DestroyingOnlyTheViewTakesItsMediatorOffTheObject) {
    GameObject* panel = GameObject::Create("Panel", sceneRoot->transform());
    auto* view = panel->AddComponent<PanelView>();
    // The view itself plus the mediator that its waking added.
    ASSERT_EQ(panel->componentCount(), 2u);
    // Only the view is destroyed here, yet the count drops from 2 to 0 because its mediator goes
    // too.
    Object::DestroyImmediate(view);
    EXPECT_EQ(panel->componentCount(), 0u);
    EXPECT_EQ(g_events.back(), "OnRemove");
    EXPECT_EQ(note().listenerCount(), 0u);
}

TEST_F(MediationTest, OnlyTheExactBoundViewClassGetsAMediator) {
    GameObject* a = GameObject::Create("A", sceneRoot->transform());
    // One view derives from a bound class and the other has no binding at all; neither may get a
    // mediator.
    a->AddComponent<DerivedPanelView>();
    a->AddComponent<PlainView>();
    EXPECT_EQ(a->GetComponent<Mediator>(), nullptr);
    EXPECT_EQ(a->GetComponent<PlainView>()->binder(), &context().mediationBinder())
        << "registered all the same";
}

TEST_F(MediationTest, ViewsThatWakeBeforeTheirContextIsBuiltAreMediatedWhenItIs) {
    GameObject* scene = GameObject::Create("OtherScene");
    auto* boot = scene->AddComponent<Bootstrap>();
    // The second bootstrap has not started yet, so there is no context above this view to register
    // with.
    auto* view = GameObject::Create("Panel", scene->transform())->AddComponent<PanelView>();
    EXPECT_TRUE(view->waitingForContext()) << "woke in the same pass as the bootstrap, before its Start";
    EXPECT_EQ(view->mediator(), nullptr);
    engine.Tick(0.02f);
    ASSERT_NE(boot->context(), nullptr);
    EXPECT_EQ(boot->context()->parent(), &context()) << "a later context joins the first one";
    EXPECT_FALSE(view->waitingForContext());
    EXPECT_NE(view->mediator(), nullptr);
    EXPECT_EQ(view->binder(), &boot->context()->mediationBinder());
}

TEST_F(MediationTest, TheContextGoesWithItsSceneObjectAndItsViewsUnderIt) {
    GameObject::Create("Panel", sceneRoot->transform())->AddComponent<PanelView>();
    // OnRemove calls through the injected signal, so the context must outlast the mediators below
    // it during this teardown.
    Object::DestroyImmediate(sceneRoot);
    EXPECT_EQ(g_events.back(), "OnRemove") << "mediators below still reached their signal";
    EXPECT_EQ(Context::FirstContext(), nullptr);
}

TEST_F(MediationTest, AViewOutsideTheContextViewKeepsItsMediatorWhenTheContextGoes) {
    // Created without a parent, so destroying the scene root does not take it along.
    GameObject* carried = GameObject::Create("Loading");
    auto* view = carried->AddComponent<CarriedView>();
    ASSERT_EQ(view->binder(), &context().mediationBinder()) << "no context view above: the first context";
    Object::DestroyImmediate(sceneRoot);
    EXPECT_EQ(view->binder(), nullptr);
    ASSERT_NE(view->mediator(), nullptr);
    // CarriedMediator records nothing but OnRemove, so an empty list shows that it was not removed
    // with the context.
    EXPECT_TRUE(g_events.empty());
    Object::DestroyImmediate(carried);
    EXPECT_EQ(g_events, (std::vector<std::string>{"carried OnRemove"}));
}

TEST_F(MediationTest, AMediatorWhoseInjectionFailsIsNotMade) {
    GameObject* obj = GameObject::Create("Needy", sceneRoot->transform());
    obj->AddComponent<NeedyView>();
    EXPECT_EQ(obj->GetComponent<Mediator>(), nullptr);
    EXPECT_TRUE(
        log.Has(LogType::Error, "NeedyMediator of naval::{anonymous}::NeedyView on \"Needy\" not made"));
}

TEST_F(MediationTest, MediatorsAreCreatedByRegisteredNamesOnly) {
    // The registry is a function-local static, so this name stays registered after the test ends.
    Mediator::Classes().Register<PanelMediator>("vorlith.mvcs.PanelMediator");
    MediationBinder& binder = context().mediationBinder();
    // Drops the binding made by the context, so the mediator checked at the end can come only from
    // the binding by name.
    binder.Unbind<PanelView>();

    struct Case {
        const char* name;
        bool registered;
    };
    // The near misses, one letter too many and a missing prefix, show that a name has to match in
    // full.
    for (const Case& c :
         {Case{"vorlith.mvcs.PanelMediator", true}, Case{"vorlith.mvcs.PanelMediatorX", false},
          Case{"PanelMediator", false}, Case{"", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(binder.BindByName<PlainView>(c.name), c.registered);
        EXPECT_EQ(binder.HasBinding<PlainView>(), c.registered);
        // Asks the registry directly, since BindByName turns an unknown name away before it
        // creates anything.
        EXPECT_EQ(Mediator::Classes().Create(c.name) != nullptr, c.registered);
        EXPECT_EQ(
            log.Has(LogType::Error, std::string("Unknown mediator class \"") + c.name + "\": not registered"),
            !c.registered);
        // Without this the binding from the first case would still be there, and HasBinding would
        // answer true for the unknown names after it.
        binder.Unbind<PlainView>();
    }

    ASSERT_TRUE(binder.BindByName<PanelView>("vorlith.mvcs.PanelMediator"));
    auto* view = GameObject::Create("Named", sceneRoot->transform())->AddComponent<PanelView>();
    ASSERT_NE(view->mediator(), nullptr);
    // The name is the registered string, where a binding by type would carry the type's own name.
    EXPECT_EQ(view->mediator()->mediatorName(), "vorlith.mvcs.PanelMediator");
}

}  // namespace
}  // namespace naval
