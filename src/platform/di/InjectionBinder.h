#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/di/Boxed.h"
#include "platform/di/Injector.h"
#include "platform/di/Signal.h"
#include "platform/di/TypeKey.h"

namespace naval {

// Context: visible in the binding context only. CrossContext: visible in that
// context and every context below it, one instance for all of them.
enum class Scope { Context, CrossContext };

// Types bound to instances and values, looked up by type. Each context has one;
// a child context's binder sees its own bindings first, then the cross-context
// bindings of its parents. Main thread only.
class InjectionBinder {
  public:
    InjectionBinder() = default;
    // Owned singletons go in reverse binding order.
    ~InjectionBinder();
    InjectionBinder(const InjectionBinder&) = delete;
    InjectionBinder& operator=(const InjectionBinder&) = delete;

    // One Impl made now, owned by this binder and resolved as T*. A type already
    // bound here keeps its instance; a cross-context request that a parent
    // already serves returns the parent's instance and binds nothing.
    template <class T, class Impl = T>
    T* BindSingleton(Scope scope = Scope::Context) {
        static_assert(std::is_base_of_v<T, Impl> || std::is_same_v<T, Impl>, "Impl must derive from T");
        const TypeKey key = TypeKeyOf<T>();
        if (Binding* b = FindLocal(key)) {
            if (b->kind != Kind::Instance) return static_cast<T*>(Conflict(key));
            if (scope == Scope::CrossContext) b->scope = Scope::CrossContext;
            return static_cast<T*>(b->instance);
        }
        if (scope == Scope::CrossContext)
            if (void* shared = FindInParents(key)) return static_cast<T*>(shared);
        auto owned = std::make_unique<Owner<Impl>>();
        T* instance = owned->object.get();
        BaseSignal* signal = nullptr;
        if constexpr (std::is_base_of_v<BaseSignal, Impl>) {
            signal = owned->object.get();
            signal->SetName(key.name());
        }
        bindings_.push_back(Binding{key, Kind::Instance, scope, instance, signal, Boxed(), std::move(owned)});
        return instance;
    }

    // An instance owned elsewhere; replaces an earlier instance or value binding
    // of T here (never an owned singleton, which would be freed under its users).
    template <class T>
    bool BindInstance(T* instance, Scope scope = Scope::Context) {
        BaseSignal* signal = nullptr;
        if constexpr (std::is_base_of_v<BaseSignal, T>) signal = instance;
        return BindPointer(TypeKeyOf<T>(), instance, signal, scope);
    }

    // A copy of a value, found by its exact type (values are never cross-context).
    // Replaces an earlier value or instance binding of that type here.
    bool BindValue(Boxed value);
    template <class T>
    bool BindValue(T value) {
        return BindValue(Boxed::Of(std::move(value)));
    }

    // Removes this binder's binding of the type (an owned singleton is freed);
    // false when there was none here.
    bool Unbind(TypeKey type);
    template <class T>
    bool Unbind() {
        return Unbind(TypeKeyOf<T>());
    }

    // The instance bound for T here or shared by a parent; null and an error line when none.
    template <class T>
    T* GetInstance() const {
        T* p = TryGetInstance<T>();
        if (p == nullptr) NotBound(TypeKeyOf<T>());
        return p;
    }
    // The same without the error line.
    template <class T>
    T* TryGetInstance() const {
        return static_cast<T*>(FindInstance(TypeKeyOf<T>()));
    }

    bool HasBinding(TypeKey type) const;
    template <class T>
    bool HasBinding() const {
        return HasBinding(TypeKeyOf<T>());
    }
    // True when the binding found for the type is this binder's own.
    bool HasLocalBinding(TypeKey type) const;

    // Fills the members `target` names. `args` (signal arguments, a view) come
    // before the bindings. False when any member could not be filled.
    bool Inject(Injectable& target, std::string_view targetName, const ArgList* args = nullptr) const;

    void SetParent(const InjectionBinder* parent) { parent_ = parent; }
    const InjectionBinder* parent() const { return parent_; }
    std::size_t bindingCount() const { return bindings_.size(); }

    // The signal bound for the type here or shared by a parent, for code that
    // holds only a type key (a queue filled on another thread, resolved on the
    // main thread); null when the type is not bound to a signal.
    BaseSignal* FindSignal(TypeKey type) const;

    // Lookups behind Injector and GetInstance.
    void* FindInstance(TypeKey type) const;
    const Boxed* FindValue(TypeKey type) const;

  private:
    enum class Kind { Instance, Value };
    struct OwnerBase {
        virtual ~OwnerBase() = default;
    };
    template <class Impl>
    struct Owner final : OwnerBase {
        std::unique_ptr<Impl> object = std::make_unique<Impl>();
    };
    struct Binding {
        TypeKey type;
        Kind kind;
        Scope scope;
        void* instance;
        BaseSignal* signal;  // the instance as a signal, when it is one
        Boxed value;
        std::unique_ptr<OwnerBase> owned;
    };

    Binding* FindLocal(TypeKey type);
    const Binding* FindLocal(TypeKey type) const;
    const Binding* FindShared(TypeKey type) const;
    void* FindInParents(TypeKey type) const;
    bool BindPointer(TypeKey type, void* instance, BaseSignal* signal, Scope scope);
    void* Conflict(TypeKey type) const;
    void NotBound(TypeKey type) const;

    const InjectionBinder* parent_ = nullptr;
    std::vector<Binding> bindings_;
};

}  // namespace naval
