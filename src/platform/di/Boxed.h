#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/di/TypeKey.h"

namespace naval {

// A copied value with its exact type: the type-erased form of signal arguments
// and of values bound for injection. As<T>() answers only for that exact type.
class Boxed {
  public:
    Boxed() = default;
    Boxed(const Boxed& other)
        : type_(other.type_), holder_(other.holder_ ? other.holder_->Clone() : nullptr) {}
    Boxed& operator=(const Boxed& other) {
        if (this != &other) *this = Boxed(other);
        return *this;
    }
    Boxed(Boxed&&) noexcept = default;
    Boxed& operator=(Boxed&&) noexcept = default;

    template <class T>
    static Boxed Of(T value) {
        using V = std::decay_t<T>;
        Boxed b;
        b.type_ = TypeKeyOf<V>();
        b.holder_ = std::make_unique<Holder<V>>(std::move(value));
        return b;
    }
    // Text literals box as std::string, the type signals and members use for text.
    static Boxed Of(const char* text) { return Of(std::string(text ? text : "")); }

    bool empty() const { return holder_ == nullptr; }
    TypeKey type() const { return type_; }

    template <class T>
    const T* As() const {
        if (!holder_ || !(type_ == TypeKeyOf<T>())) return nullptr;
        return &static_cast<const Holder<T>*>(holder_.get())->value;
    }

  private:
    struct HolderBase {
        virtual ~HolderBase() = default;
        virtual std::unique_ptr<HolderBase> Clone() const = 0;
    };
    template <class V>
    struct Holder final : HolderBase {
        explicit Holder(V v) : value(std::move(v)) {}
        std::unique_ptr<HolderBase> Clone() const override { return std::make_unique<Holder>(value); }
        V value;
    };

    TypeKey type_;
    std::unique_ptr<HolderBase> holder_;
};

// Arguments of an untyped dispatch, in the signal's argument order.
using ArgList = std::vector<Boxed>;

}  // namespace naval
