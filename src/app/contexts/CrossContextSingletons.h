#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace naval {

class InjectionBinder;

// The classes that are one instance for every context of a run. Each context
// binds every entry when it makes its bindings; an entry whose instance a
// parent already holds keeps that instance. This layer registers the entries
// it declares; the lobby, HUD and tutorial layers register (or replace, by
// name) theirs at start-up.
class CrossContextSingletons {
  public:
    using BindFn = std::function<void(InjectionBinder&)>;

    // Adds an entry, or replaces the entry of that name.
    static void Register(std::string name, BindFn bind);
    template <class T, class Impl = T>
    static void Register(std::string name);

    // Binds every entry, in registration order, into `binder`.
    static void BindAll(InjectionBinder& binder);

    static bool Has(std::string_view name);
    // Names of the whole set the game expects (41), in table order.
    static const std::vector<std::string>& ExpectedNames();
    // Expected names that no layer has registered yet.
    static std::vector<std::string> MissingNames();

    // Only this layer's own entries again (tests).
    static void ResetToDefaults();

  private:
    struct Entry {
        std::string name;
        BindFn bind;
    };
    static std::vector<Entry>& entries();
};

}  // namespace naval

#include "platform/di/InjectionBinder.h"

namespace naval {

template <class T, class Impl>
void CrossContextSingletons::Register(std::string name) {
    Register(std::move(name), [](InjectionBinder& b) { b.BindSingleton<T, Impl>(Scope::CrossContext); });
}

}  // namespace naval
