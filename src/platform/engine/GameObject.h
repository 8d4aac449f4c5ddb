#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/memory/RecycledStorage.h"
#include "platform/engine/Transform.h"

namespace naval {

class Component;
class Scene;
class Engine;

// A scene object: name, active flag, layer, transform, components and children.
// Roots are owned by their scene, children by their parent, template roots by
// their template asset (scene() is null there and no life cycle runs). Objects come and go with
// every spawn and death: their memory is recycled, and a battle stocks it ahead of its waves.
class GameObject final : public Object, public RecycledStorage<GameObject> {
  public:
    // New object in the active scene (or the scene being built), or under `parent`.
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    ~GameObject() override;

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool IsDestroyed() const { return destroyed_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> c);
    // Creates a registered component type by name; null and an error line for an unknown name.
    Component* AddComponent(std::string_view typeName);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !IsGone(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !IsGone(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        // Straight into out: a list of its own per object was a heap block on every level.
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !IsGone(c.get())) out.push_back(t);
        for (const auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    // Slots the interface's per-kind component indexes keep on each object, so that a pass over
    // the hierarchy reads an object's entry directly instead of looking it up.
    static constexpr std::size_t kIndexSlots = 8;
    void* indexSlot(std::size_t slot) const { return indexSlots_[slot]; }
    void SetIndexSlot(std::size_t slot, void* entry) const { indexSlots_[slot] = entry; }

    std::size_t componentCount() const { return components_.size(); }
    // Room for `count` components in all, for a copy that knows how many it gets.
    void ReserveComponents(std::size_t count);
    // An object that goes leaves its lists' storage on shelves, and the next ones take it; this
    // fills the shelves ahead (`objects` lists each), so that a spawn's objects need no heap.
    static void StockLists(std::size_t objects);
    Component* componentAt(std::size_t i) const {
        return i < components_.size() ? components_[i].get() : nullptr;
    }
    // Moves to a value no object had before with every change to the list of components or to
    // whether one of them is destroyed: what a look found among them holds while it stays.
    uint64_t ComponentsStamp() const { return componentsStamp_; }

    // Calls the handler named `method` on every component of this active object;
    // a missing receiver is not an error.
    void SendMessage(std::string_view method, const std::any& arg = {});
    // The same on this object and all its active descendants.
    void BroadcastMessage(std::string_view method, const std::any& arg = {});

    // First active object of that name in the loaded scenes, depth first; a name
    // with '/' is a path from a root object.
    static GameObject* Find(std::string_view name);
    // Like Find, inactive objects included.
    static GameObject* FindIncludingInactive(std::string_view name);
    // First object of the hierarchy under (and including) `root`, inactive ones included.
    static GameObject* FindInHierarchy(GameObject* root, std::string_view name);

    // An object outside every scene (a template part); no life cycle runs for it.
    static std::unique_ptr<GameObject> CreateDetached(std::string name);
    // Appends a detached object as the last child (template building).
    void AdoptChild(std::unique_ptr<GameObject> child);

    // Hierarchy (see Transform for the pose).
    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }

  private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class Template;
    friend class SceneManager;
    friend class Component;

    explicit GameObject(std::string name);
    static uint64_t NextComponentsStamp();
    void TouchComponents() { componentsStamp_ = NextComponentsStamp(); }
    static bool AttachInstance(std::unique_ptr<GameObject> go, Transform* parent);
    static bool IsGone(const Component* c);
    // The component's dynamic type (Component is incomplete here).
    static const std::type_info& TypeOf(const Component& c);
    // A final component class has no kinds below it, so its exact type answers what the cast
    // would. Whether a class is a T never changes: the last few classes found not to be one are
    // remembered (per thread), and only the others are compared or cast. A lookup walks an
    // object's components in order, and most of them are not what it looks for. For a component
    // class T the last few classes found to be one are remembered too: a T reached from its
    // Component part is a plain downcast, and the cast's type-name compares are not repeated.
    template <class T>
    static T* As(Component* c) {
        if (c == nullptr) return nullptr;
        constexpr unsigned kRemembered = 8;
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
            const std::type_info* type = &TypeOf(*c);
            if (type == &typeid(T)) return static_cast<T*>(c);
            thread_local const std::type_info* notOne[kRemembered] = {};
            thread_local unsigned next = 0;
            for (const std::type_info* t : notOne)
                if (t == type) return nullptr;
            if (*type == typeid(T)) return static_cast<T*>(c);
            notOne[next++ % kRemembered] = type;
            return nullptr;
        } else {
            thread_local const std::type_info* notOne[kRemembered] = {};
            thread_local unsigned next = 0;
            const std::type_info* type = &TypeOf(*c);
            if constexpr (std::is_base_of_v<Component, T>) {
                thread_local const std::type_info* isOne[kRemembered] = {};
                thread_local unsigned nextIs = 0;
                for (const std::type_info* t : isOne)
                    if (t == type) return static_cast<T*>(c);
                for (const std::type_info* t : notOne)
                    if (t == type) return nullptr;
                T* t = dynamic_cast<T*>(c);
                if (t == nullptr)
                    notOne[next++ % kRemembered] = type;
                else
                    isOne[nextIs++ % kRemembered] = type;
                return t;
            } else {
                for (const std::type_info* t : notOne)
                    if (t == type) return nullptr;
                T* t = dynamic_cast<T*>(c);
                if (t == nullptr) notOne[next++ % kRemembered] = type;
                return t;
            }
        }
    }

    bool SetParentObject(GameObject* newParent);
    int SiblingIndex() const;
    void MoveToSiblingIndex(int index);
    std::unique_ptr<GameObject> DetachFromOwner();
    void AttachChild(std::unique_ptr<GameObject> child, std::size_t index);
    void SetSceneRecursive(Scene* scene);
    void CollectSubtree(std::vector<GameObject*>& out);

    Transform transform_{this};
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    // Before the components, which clear their entries as they go.
    mutable void* indexSlots_[kIndexSlots] = {};
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t componentsStamp_ = NextComponentsStamp();
    bool activeSelf_ = true;
    bool destroyed_ = false;
    int layer_ = 0;
};

}  // namespace naval
