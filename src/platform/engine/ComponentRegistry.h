#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/ClassRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/memory/RecycledMap.h"

namespace naval {

// Maps from original template objects to their copies while cloning.
struct CloneMap {
    // Made for one instantiation and let go: the nodes are recycled for the next.
    RecycledMap<const GameObject*, GameObject*> objects;
    RecycledMap<const Component*, Component*> components;
    GameObject* Object(const GameObject* o) const {
        auto it = objects.find(o);
        return it == objects.end() ? const_cast<GameObject*>(o) : it->second;
    }
    Component* Comp(const Component* c) const {
        auto it = components.find(c);
        return it == components.end() ? const_cast<Component*>(c) : it->second;
    }
};

// Resolves a reference path inside a template ("" is the template root).
using RefResolver = std::function<GameObject*(std::string_view path)>;

// The component types that templates and AddComponent(name) may create, each
// with the fields a template may set and a clone copies.
class ComponentRegistry {
  public:
    struct Field {
        std::string name;
        bool isReference = false;
        // Sets the field from template text (a value, or a reference path); false on bad text.
        std::function<bool(Component&, std::string_view, const RefResolver&)> parse;
        std::function<void(Component& dst, const Component& src, const CloneMap&)> copy;
    };
    struct Type {
        std::string name;
        std::function<std::unique_ptr<Component>()> create;
        std::vector<Field> fields;
        const Field* FindField(std::string_view n) const {
            for (const Field& f : fields)
                if (f.name == n) return &f;
            return nullptr;
        }
    };

    template <class T>
    class Builder {
      public:
        explicit Builder(Type& t) : type_(t) {}
        template <class V>
        Builder& Field(std::string name, V T::*member);

      private:
        Type& type_;
    };

    static ComponentRegistry& Instance();

    template <class T>
    Builder<T> Register(std::string name) {
        Type& t = types_[name];
        t.name = name;
        t.fields.clear();
        t.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        return Builder<T>(t);
    }

    const Type* Find(std::string_view name) const;
    // A type this build leaves out on purpose (the looks, in a build without the renderer):
    // templates that name it are read without it, and without an error.
    void LeaveOut(std::string name) { leftOut_.insert(std::move(name)); }
    bool IsLeftOut(std::string_view name) const { return leftOut_.find(name) != leftOut_.end(); }
    // A new component of a registered type, null and an error line otherwise.
    std::unique_ptr<Component> Create(std::string_view name) const;
    // A copy of `src` (without references remapped); null when its type is not registered.
    std::unique_ptr<Component> Clone(const Component& src) const;
    void RemapReferences(Component& copy, const Component& src, const CloneMap& map) const;

    static bool ParseValue(std::string_view text, int& out);
    static bool ParseValue(std::string_view text, float& out);
    static bool ParseValue(std::string_view text, bool& out);
    static bool ParseValue(std::string_view text, std::string& out);
    static bool ParseValue(std::string_view text, Vector2& out);
    static bool ParseValue(std::string_view text, Vector3& out);

  private:
    static void SetTypeName(Component& c, const std::string& name) { c.typeName_ = name; }
    std::map<std::string, Type, std::less<>> types_;
    std::set<std::string, std::less<>> leftOut_;
};

template <class T>
template <class V>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::Field(std::string name, V T::*member) {
    ComponentRegistry::Field f;
    f.name = std::move(name);
    if constexpr (std::is_pointer_v<V>) {
        using Target = std::remove_pointer_t<V>;
        static_assert(std::is_base_of_v<GameObject, Target> || std::is_base_of_v<Component, Target>,
                      "reference fields point to scene objects or components");
        f.isReference = true;
        f.parse = [member](Component& c, std::string_view path, const RefResolver& resolve) {
            GameObject* go = resolve(path);
            if (go == nullptr) return false;
            if constexpr (std::is_same_v<Target, GameObject>) {
                static_cast<T&>(c).*member = go;
            } else {
                Target* t = go->GetComponent<Target>();
                if (t == nullptr) return false;
                static_cast<T&>(c).*member = t;
            }
            return true;
        };
        f.copy = [member](Component& dst, const Component& src, const CloneMap& map) {
            V v = static_cast<const T&>(src).*member;
            if constexpr (std::is_same_v<Target, GameObject>) {
                static_cast<T&>(dst).*member = v ? map.Object(v) : nullptr;
            } else {
                static_cast<T&>(dst).*member = v ? static_cast<Target*>(map.Comp(v)) : nullptr;
            }
        };
    } else {
        f.parse = [member](Component& c, std::string_view text, const RefResolver&) {
            return ComponentRegistry::ParseValue(text, static_cast<T&>(c).*member);
        };
        f.copy = [member](Component& dst, const Component& src, const CloneMap&) {
            static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
        };
    }
    type_.fields.push_back(std::move(f));
    return *this;
}

}  // namespace naval
