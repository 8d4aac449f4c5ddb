#pragma once

#include <string>
#include <string_view>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiFields.h"

namespace naval {

// A template reference field to a component of type R held by a base class
// member (the registry's builder needs the member to belong to the type).
template <class T, class R>
void RefField(std::string_view type, std::string name, R* T::*member) {
    ComponentRegistry::Field f;
    f.name = std::move(name);
    f.isReference = true;
    f.parse = [member](Component& c, std::string_view path, const RefResolver& resolve) {
        GameObject* go = resolve(path);
        R* r = go ? go->GetComponent<R>() : nullptr;
        if (r == nullptr) return false;
        static_cast<T&>(c).*member = r;
        return true;
    };
    f.copy = [member](Component& dst, const Component& src, const CloneMap& map) {
        R* r = static_cast<const T&>(src).*member;
        static_cast<T&>(dst).*member =
            r ? dynamic_cast<R*>(map.Comp(dynamic_cast<const Component*>(r))) : nullptr;
    };
    UiFields::Add(type, std::move(f));
}

}  // namespace naval
