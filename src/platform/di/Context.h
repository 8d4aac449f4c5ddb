#pragma once

// Dependency injection: contexts, signals, commands, mediators.
//
// A Context belongs to one scene (its context view, the scene object of the
// scene's bootstrap) and holds three binders:
//   injectionBinder()  types -> instances and values, looked up by type;
//   commandBinder()    signal types -> command classes;
//   mediationBinder()  view classes -> mediator classes.
// The first context started in a run is the root; every later one is its
// child. A child sees its own bindings first, then the root's cross-context
// bindings, so a cross-context singleton is one instance for every scene.
//
// Declaring a signal: a class per signal, deriving from Signal<...> with its
// argument types (zero to three plain value types):
//     class LoadSceneSignal : public Signal<std::string, bool, FInt> {};
// Views and plain code call Dispatch(args...); AddListener/AddOnce return an id
// for RemoveListener. DispatchBoxed(ArgList) is the checked untyped dispatch.
//
// Declaring a command: derive from Command, name every injected member in
// Inject, do the work in Execute. Signal arguments fill members of their type
// in argument order; pointer members are filled from the context's bindings:
//     class LoadSceneCommand : public Command {
//     public:
//         std::string sceneName;
//         bool synLoad = false;
//         FInt b_Issue;
//         GameObject* contextView = nullptr;    // the context's scene object
//         LoadSceneSignal* next = nullptr;      // any bound instance
//         void Inject(Injector& in) override { in(sceneName)(synLoad)(b_Issue)(contextView)(next); }
//         void Execute() override;
//     };
// A command is made fresh for every dispatch and destroyed after Execute. A
// command dispatching another signal runs that signal's commands before its own
// Dispatch call returns. Each context also binds, for injection, its
// InjectionBinder, CommandBinder, MediationBinder, Context and its GameObject.
//
// Declaring a mediator: derive the view from View (or a class derived from it)
// and the mediator from Mediator; the mediator names `V* view` in Inject and
// does its set-up in OnRegister, its clean-up (listeners!) in OnRemove:
//     class ChatMediator : public Mediator {
//     public:
//         ChatView* view = nullptr;
//         AddChatContentSignal* addChatContentSignal = nullptr;
//         void Inject(Injector& in) override { in(view)(addChatContentSignal); }
//         void OnRegister() override { id_ = addChatContentSignal->AddListener(...); }
//         void OnRemove() override { addChatContentSignal->RemoveListener(id_); }
//     };
// A base class with injected members is called first: Base::Inject(in).
//
// Making the bindings: derive from Context and override mapBindings:
//     void mapBindings() override {
//         injectionBinder().BindSingleton<IRoleInformation, RoleInformation>(Scope::CrossContext);
//         injectionBinder().BindSingleton<LoadSceneSignal>(Scope::CrossContext);
//         commandBinder().Bind<LoadSceneSignal, LoadSceneCommand>();
//         commandBinder().Bind<StartSignal, MainSceneStartupCommand>().Once();
//         mediationBinder().Bind<ChatView, ChatMediator>();
//     }
// Bind cross-context singletons before the command bindings that use them, so
// a child's command binding attaches to the shared instance.
// A bootstrap derives from ContextView and builds its context when it starts:
//     void Start() override { BuildContext<MainContext>(); }
//
// Everything here runs on the main thread.

#include <vector>

#include "platform/di/CommandBinder.h"
#include "platform/di/InjectionBinder.h"
#include "platform/di/MediationBinder.h"

namespace naval {

class GameObject;

class Context {
  public:
    // `contextView` may be null: a context that is not a scene's.
    explicit Context(GameObject* contextView);
    virtual ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Start-up, in order: join the run (the first context becomes the root,
    // later ones its children), addCoreComponents, mapBindings, postBindings.
    void Start();
    // Leaves the run: its command bindings leave every signal (shared ones
    // included), views forget it, its children are removed with it. Bindings
    // and singletons stay in memory until the context is destroyed.
    void Remove();
    bool isLive() const { return started_ && !removed_; }

    // The first context of the run (the root); null before it and after it was removed.
    static Context* FirstContext();
    Context* parent() const { return parent_; }
    const std::vector<Context*>& children() const { return children_; }
    GameObject* contextView() const { return contextView_; }

    InjectionBinder& injectionBinder() { return injectionBinder_; }
    CommandBinder& commandBinder() { return commandBinder_; }
    MediationBinder& mediationBinder() { return mediationBinder_; }

  protected:
    virtual void addCoreComponents() {}
    virtual void mapBindings() {}
    virtual void postBindings() {}

  private:
    GameObject* contextView_;
    Context* parent_ = nullptr;
    std::vector<Context*> children_;
    bool started_ = false;
    bool removed_ = false;
    // Declared first so the command and mediation binders go before the
    // singletons their bindings point at.
    InjectionBinder injectionBinder_;
    CommandBinder commandBinder_{injectionBinder_};
    MediationBinder mediationBinder_{injectionBinder_};
};

}  // namespace naval
