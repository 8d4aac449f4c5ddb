/*
 * Connects the injector to its binder's lookups and records misses; a miss logs and clears ok_,
 * but the remaining members are still tried.
 */
#include "platform/di/Injector.h"

#include "platform/di/InjectionBinder.h"
#include "platform/engine/Debug.h"

namespace naval {

// One unused mark per argument; null args gives an empty list.
Injector::Injector(const InjectionBinder& binder, const ArgList* args, std::string_view target)
    : binder_(binder), args_(args), used_(args ? args->size() : 0, false), target_(target) {}

const Boxed* Injector::FindBoxed(TypeKey type) const {
    return binder_.FindValue(type);
}

void* Injector::FindInstance(TypeKey type) const {
    return binder_.FindInstance(type);
}

void Injector::Missing(TypeKey type, bool pointer) {
    ok_ = false;
    Debug::LogError("Injecting " + target_ + ": nothing bound for " + std::string(type.name()) +
                    (pointer ? "*" : ""));
}

}  // namespace naval
