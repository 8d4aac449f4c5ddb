#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/di/Boxed.h"
#include "platform/di/TypeKey.h"

namespace naval {

class InjectionBinder;
class Injector;

// Something the binders fill: commands and mediators. Inject names every
// injected member once, base classes first (call Base::Inject(in) at the top).
class Injectable {
  public:
    virtual ~Injectable() = default;
    virtual void Inject(Injector& in) { (void)in; }
};

// Hands values to the members an Injectable names, by the member's type.
//   T* member: the next unused argument of type T*, else a value bound as T*,
//              else the instance bound for T (singleton or instance binding).
//   T member:  the next unused argument of type T, else a value bound as T.
// Arguments of one type are taken in their order, so two int arguments fill two
// int members in the order the members are named. A member nothing can fill is
// left as it is, gets an error line, and makes the whole injection fail.
class Injector {
  public:
    Injector(const InjectionBinder& binder, const ArgList* args, std::string_view target);

    template <class T>
    Injector& operator()(T& member) {
        if constexpr (std::is_pointer_v<T>) {
            using Pointee = std::remove_pointer_t<T>;
            if (const T* v = Take<T>()) {
                member = *v;
            } else if (const T* bound = FindValue<T>()) {
                member = *bound;
            } else if (void* p = FindInstance(TypeKeyOf<Pointee>())) {
                member = static_cast<T>(p);
            } else {
                Missing(TypeKeyOf<Pointee>(), true);
            }
        } else {
            if (const T* v = Take<T>()) {
                member = *v;
            } else if (const T* bound = FindValue<T>()) {
                member = *bound;
            } else {
                Missing(TypeKeyOf<T>(), false);
            }
        }
        return *this;
    }

    bool ok() const { return ok_; }

  private:
    template <class T>
    const T* Take() {
        if (args_ == nullptr) return nullptr;
        for (std::size_t i = 0; i < args_->size(); ++i) {
            if (used_[i]) continue;
            if (const T* v = (*args_)[i].template As<T>()) {
                used_[i] = true;
                return v;
            }
        }
        return nullptr;
    }
    template <class T>
    const T* FindValue() const {
        const Boxed* b = FindBoxed(TypeKeyOf<T>());
        return b ? b->template As<T>() : nullptr;
    }
    const Boxed* FindBoxed(TypeKey type) const;
    void* FindInstance(TypeKey type) const;
    void Missing(TypeKey type, bool pointer);

    const InjectionBinder& binder_;
    const ArgList* args_;
    std::vector<bool> used_;
    std::string target_;
    bool ok_ = true;
};

}  // namespace naval
