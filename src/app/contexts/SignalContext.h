#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/di/Context.h"

namespace naval {

// Base of the six scene contexts. Making its bindings binds every
// cross-context singleton; the first context of a run (the root) also puts
// the signal bridge MvcsManager on its scene object. Higher layers add their
// command and mediator bindings to a context by its name (AddBindings); they
// run where the context's own table puts them.
class SignalContext : public Context {
  public:
    using Context::Context;
    using BindingsFn = std::function<void(SignalContext&)>;

    // Resolves StartSignal from this context and dispatches it: the start
    // command runs now.
    void DispatchStartSignal();

    virtual std::string_view contextName() const = 0;

    // Adds bindings that every context of that name makes (lobby commands,
    // HUD mediators). Run in the order added.
    static void AddBindings(std::string contextName, BindingsFn fn);
    // Forgets every added binding (tests).
    static void ClearAddedBindings();

  protected:
    void mapBindings() override;
    // The added bindings of this context's name.
    void mapAddedBindings();
};

}  // namespace naval
