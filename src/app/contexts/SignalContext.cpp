/*
 * Gives each scene context its shared bindings and a way to extend them from outside. AddBindings
 * stores functions in a static table by context name, and a context runs those for its own name
 * when its mapBindings calls mapAddedBindings. They must therefore be added before the context is
 * built.
 */
#include "app/contexts/SignalContext.h"

#include <map>
#include <vector>

#include "app/contexts/AppSignals.h"
#include "app/contexts/CrossContextSingletons.h"
#include "app/contexts/MvcsManager.h"
#include "platform/engine/GameObject.h"

namespace naval {

namespace {

// The transparent comparator lets find take the string_view from contextName without building a
// string.
std::map<std::string, std::vector<SignalContext::BindingsFn>, std::less<>>& added() {
    static std::map<std::string, std::vector<SignalContext::BindingsFn>, std::less<>> m;
    return m;
}

}  // namespace

void SignalContext::DispatchStartSignal() {
    if (StartSignal* s = injectionBinder().GetInstance<StartSignal>()) s->Dispatch();
}

void SignalContext::AddBindings(std::string contextName, BindingsFn fn) {
    added()[std::move(contextName)].push_back(std::move(fn));
}

void SignalContext::ClearAddedBindings() {
    added().clear();
}

void SignalContext::mapBindings() {
    CrossContextSingletons::BindAll(injectionBinder());
    // The component check keeps a scene object that already has a bridge from getting a second
    // one.
    if (Context::FirstContext() == this && contextView() != nullptr &&
        contextView()->GetComponent<MvcsManager>() == nullptr)
        contextView()->AddComponent<MvcsManager>();
}

void SignalContext::mapAddedBindings() {
    auto it = added().find(contextName());
    if (it == added().end()) return;
    // A copy: an added binding may itself add bindings for a later context.
    const std::vector<BindingsFn> fns = it->second;
    for (const BindingsFn& fn : fns) fn(*this);
}

}  // namespace naval
