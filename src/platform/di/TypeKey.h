#pragma once

#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace naval {

namespace detail {

// The type's name as the compiler spells it, for log lines only; never used as a key.
template <class T>
constexpr std::string_view TypeNameOf() {
    constexpr std::string_view pretty = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr auto start = pretty.find(marker);
    if constexpr (start == std::string_view::npos) {
        return pretty;
    } else {
        constexpr auto from = start + marker.size();
        constexpr auto end = pretty.find_first_of(";]", from);
        return pretty.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
    }
}

struct TypeInfo {
    std::string_view name;
    const std::type_info* rtti;
};

template <class T>
inline const TypeInfo kTypeInfo{TypeNameOf<T>(), &typeid(T)};

}  // namespace detail

// Identity of a C++ type for the binders: compared by identity, named for log lines.
class TypeKey {
  public:
    constexpr TypeKey() = default;

    template <class T>
    static TypeKey Of() {
        return TypeKey(&detail::kTypeInfo<std::remove_cv_t<T>>);
    }

    bool empty() const { return info_ == nullptr; }
    std::string_view name() const { return info_ ? info_->name : std::string_view("(none)"); }
    // True when `t` is exactly this type (for run-time types such as a view's).
    bool Matches(const std::type_info& t) const { return info_ && *info_->rtti == t; }

    friend bool operator==(TypeKey a, TypeKey b) {
        if (a.info_ == b.info_) return true;
        return a.info_ && b.info_ && *a.info_->rtti == *b.info_->rtti;
    }

  private:
    explicit TypeKey(const detail::TypeInfo* info) : info_(info) {}
    const detail::TypeInfo* info_ = nullptr;
};

template <class T>
TypeKey TypeKeyOf() {
    return TypeKey::Of<T>();
}

}  // namespace naval
