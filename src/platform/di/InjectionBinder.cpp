/*
 * Keeps one context's type bindings in a vector and answers lookups from it first, then from the
 * chain of parents. A local binding hides a parent's even when it is of the wrong kind, and
 * parents offer only their cross-context instances. Binding a pointer or value over an existing
 * entry replaces it in place, unless that entry owns a singleton.
 */
#include "platform/di/InjectionBinder.h"

#include <string>

#include "platform/engine/Debug.h"

namespace naval {

// A vector does not promise the order in which it destroys its elements, hence the explicit pops
// from the back.
InjectionBinder::~InjectionBinder() {
    while (!bindings_.empty()) bindings_.pop_back();
}

InjectionBinder::Binding* InjectionBinder::FindLocal(TypeKey type) {
    for (Binding& b : bindings_)
        if (b.type == type) return &b;
    return nullptr;
}

const InjectionBinder::Binding* InjectionBinder::FindLocal(TypeKey type) const {
    for (const Binding& b : bindings_)
        if (b.type == type) return &b;
    return nullptr;
}

// Starts at the parent, not at this binder. The nearest shared instance wins; a context-scope or
// value binding on the way is skipped and does not end the search.
const InjectionBinder::Binding* InjectionBinder::FindShared(TypeKey type) const {
    for (const InjectionBinder* p = parent_; p != nullptr; p = p->parent_) {
        const Binding* b = p->FindLocal(type);
        if (b && b->scope == Scope::CrossContext && b->kind == Kind::Instance) return b;
    }
    return nullptr;
}

void* InjectionBinder::FindInParents(TypeKey type) const {
    const Binding* b = FindShared(type);
    return b ? b->instance : nullptr;
}

void* InjectionBinder::FindInstance(TypeKey type) const {
    // A value bound locally for the type gives null here, without asking the parents.
    if (const Binding* b = FindLocal(type)) return b->kind == Kind::Instance ? b->instance : nullptr;
    return FindInParents(type);
}

BaseSignal* InjectionBinder::FindSignal(TypeKey type) const {
    const Binding* b = FindLocal(type);
    if (b == nullptr) b = FindShared(type);
    // The signal pointer is stored at binding time, because a void* cannot be turned into a
    // BaseSignal* without knowing the concrete type.
    return b ? b->signal : nullptr;
}

const Boxed* InjectionBinder::FindValue(TypeKey type) const {
    const Binding* b = FindLocal(type);
    return b && b->kind == Kind::Value ? &b->value : nullptr;
}

bool InjectionBinder::HasBinding(TypeKey type) const {
    return FindLocal(type) != nullptr || FindInParents(type) != nullptr;
}

bool InjectionBinder::HasLocalBinding(TypeKey type) const {
    return FindLocal(type) != nullptr;
}

bool InjectionBinder::BindPointer(TypeKey type, void* instance, BaseSignal* signal, Scope scope) {
    if (instance == nullptr) {
        Debug::LogError("InjectionBinder: null instance for " + std::string(type.name()) + "; not bound");
        return false;
    }
    if (Binding* b = FindLocal(type)) {
        if (b->owned) {
            Conflict(type);
            return false;
        }
        *b = Binding{type, Kind::Instance, scope, instance, signal, Boxed(), nullptr};
        return true;
    }
    bindings_.push_back(Binding{type, Kind::Instance, scope, instance, signal, Boxed(), nullptr});
    return true;
}

bool InjectionBinder::BindValue(Boxed value) {
    // Read before value is moved into the binding below.
    const TypeKey type = value.type();
    if (value.empty()) {
        Debug::LogError("InjectionBinder: empty value; not bound");
        return false;
    }
    if (Binding* b = FindLocal(type)) {
        if (b->owned) {
            Conflict(type);
            return false;
        }
        *b = Binding{type, Kind::Value, Scope::Context, nullptr, nullptr, std::move(value), nullptr};
        return true;
    }
    bindings_.push_back(
        Binding{type, Kind::Value, Scope::Context, nullptr, nullptr, std::move(value), nullptr});
    return true;
}

bool InjectionBinder::Unbind(TypeKey type) {
    for (auto it = bindings_.begin(); it != bindings_.end(); ++it) {
        if (!(it->type == type)) continue;
        // Take it out first so the freed object never sees itself still bound.
        Binding gone = std::move(*it);
        bindings_.erase(it);
        return true;
    }
    return false;
}

void* InjectionBinder::Conflict(TypeKey type) const {
    Debug::LogError("InjectionBinder: " + std::string(type.name()) +
                    " is already bound here in another way; binding refused");
    // Lets BindSingleton return the refusal directly as its own null result.
    return nullptr;
}

void InjectionBinder::NotBound(TypeKey type) const {
    Debug::LogError("InjectionBinder: nothing bound for " + std::string(type.name()));
}

bool InjectionBinder::Inject(Injectable& target, std::string_view targetName, const ArgList* args) const {
    // A new Injector per call starts with no argument marked as used. Members filled before a miss
    // keep their values even when the result is false.
    Injector in(*this, args, targetName);
    target.Inject(in);
    return in.ok();
}

}  // namespace naval
