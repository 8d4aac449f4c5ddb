#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Color.h"

namespace naval {

// Template fields of kinds the component registry's builder does not parse:
// colours, enumerations (by number), sprites by atlas path and fields with
// their own parse and copy.
class UiFields {
  public:
    template <class T, class V>
    static void Custom(std::string_view type, std::string name, V T::*member,
                       std::function<bool(std::string_view, V&)> parse) {
        ComponentRegistry::Field f;
        f.name = std::move(name);
        f.parse = [member, parse](Component& c, std::string_view text, const RefResolver&) {
            return parse(text, static_cast<T&>(c).*member);
        };
        f.copy = [member](Component& dst, const Component& src, const CloneMap&) {
            static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
        };
        Add(type, std::move(f));
    }

    template <class T>
    static void ColorField(std::string_view type, std::string name, Color T::*member) {
        Custom<T, Color>(type, std::move(name), member,
                         [](std::string_view text, Color& out) { return ParseColor(text, out); });
    }

    template <class T, class E>
    static void Enum(std::string_view type, std::string name, E T::*member) {
        static_assert(std::is_enum_v<E>);
        Custom<T, E>(type, std::move(name), member, [](std::string_view text, E& out) {
            int v = 0;
            if (!ComponentRegistry::ParseValue(text, v)) return false;
            out = static_cast<E>(v);
            return true;
        });
    }

    // "r,g,b[,a]" in 0..1, or an HTML colour ("#RRGGBB[AA]", a name).
    static bool ParseColor(std::string_view text, Color& out);
    // Appends a field to a registered type (the type must be registered).
    static void Add(std::string_view type, ComponentRegistry::Field f);
};

}  // namespace naval
