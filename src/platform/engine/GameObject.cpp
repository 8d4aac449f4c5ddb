/*
 * Owns and rearranges the tree of objects: a root is held by its scene's list, a child by its
 * parent's list, and both lists store unique_ptrs, so moving an object means taking its pointer
 * out of one list and putting it into another. Creation, activation and reparenting first bring
 * the flags and links up to date and then hand the object to the current engine, if there is one.
 * Name lookups walk the same tree from the scene roots, and messages go to its components. Adding
 * a component also renews the object's stamp, which tells holders of earlier lookup results to
 * look again.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/memory/StorageShelf.h"

namespace naval {

namespace {
using ChildShelf = StorageShelf<std::unique_ptr<GameObject>, struct GameObjectChildren>;
using ComponentShelf = StorageShelf<std::unique_ptr<Component>, struct GameObjectComponents>;
// The first room of each list: a role's object gains about ten components, and a unit's object
// gains and loses effect copies all battle.
constexpr std::size_t kComponentRoom = 8;
// Also the least room AttachChild asks for, so a first growth matches the size stocked here.
constexpr std::size_t kChildRoom = 8;
}  // namespace

void GameObject::StockLists(std::size_t objects) {
    ChildShelf::Stock(objects, kChildRoom);
    ComponentShelf::Stock(objects, kComponentRoom);
}

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

uint64_t GameObject::NextComponentsStamp() {
    // One count for all objects (and threads), so that no two changes anywhere share a value.
    static std::atomic<uint64_t> last{0};
    // fetch_add returns the old count, so the first stamp is 1 and 0 is never handed out at the
    // start. Relaxed order is enough because only uniqueness matters; the stamp publishes no other
    // data between threads.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

GameObject::~GameObject() {
    // Children and components go with their owner; no life cycle runs here
    // (the engine has already torn down live objects).
    ChildShelf::Leave(children_);
    ComponentShelf::Leave(components_);
    TouchComponents();
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    // The constructor is private, so std::make_unique could not reach it. The new object has
    // neither scene nor parent.
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    if (!child) return;
    // The child's whole subtree takes this object's scene, which is null inside a template, before
    // it is linked in.
    child->SetSceneRecursive(scene_);
    AttachChild(std::move(child), children_.size());
}

// Takes ownership of the instance: when there is no scene to hold it, the result is false and the
// object is destroyed with the argument. Unlike Create, it does not call Refresh itself.
bool GameObject::AttachInstance(std::unique_ptr<GameObject> go, Transform* parent) {
    if (parent != nullptr) {
        parent->gameObject()->AdoptChild(std::move(go));
        return true;
    }
    Engine* e = Engine::Current();
    Scene* s = e ? e->sceneManager().TargetScene() : nullptr;
    if (s == nullptr) {
        Debug::LogError("Instantiate: no engine or scene");
        return false;
    }
    go->SetSceneRecursive(s);
    s->roots_.push_back(std::move(go));
    return true;
}

const std::type_info& GameObject::TypeOf(const Component& c) {
    return typeid(c);
}

// Defined here because the header's templates see Component only as a forward declaration.
bool GameObject::IsGone(const Component* c) {
    return c->IsDestroyed();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto go = CreateDetached(std::move(name));
    // Kept because go is empty once ownership has moved into a list.
    GameObject* raw = go.get();
    if (parent != nullptr) {
        GameObject* p = parent->gameObject();
        raw->scene_ = p->scene_;
        p->AttachChild(std::move(go), p->children_.size());
    } else {
        Engine* e = Engine::Current();
        Scene* s = e ? e->sceneManager().TargetScene() : nullptr;
        if (s == nullptr) {
            Debug::LogError("GameObject::Create(\"" + raw->name() + "\"): no engine or scene");
            // The new object still belongs to go and is destroyed on this return.
            return nullptr;
        }
        raw->scene_ = s;
        s->roots_.push_back(std::move(go));
    }
    // Comes last, so that the engine meets an object already linked to its scene and parent.
    if (Engine* e = Engine::Current()) e->Refresh(raw);
    return raw;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    // Setting the same value again does not reach the engine.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (Engine* e = Engine::Current()) e->Refresh(this);
}

void GameObject::SetLayer(int layer) {
    // A value out of range is logged and the old layer stays.
    if (layer < 0 || layer > 31) {
        Debug::LogError(
            "A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    layer_ = layer;
}

void GameObject::ReserveComponents(std::size_t count) {
    ComponentShelf::Room(components_, count);
}

// The owner is set and the stamp renewed before the engine hears of the component, so lookups made
// from that call already see it under a new stamp. A null component is ignored and gives null,
// which also covers a failed creation by type name.
Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    if (!c) return nullptr;
    Component* raw = c.get();
    raw->gameObject_ = this;
    // Room for a few at once: a role's object gains about ten, and growing its list one power of
    // two at a time would take the heap five times while the role is made.
    if (components_.size() == components_.capacity())
        ComponentShelf::Room(components_, std::max<std::size_t>(4, 2 * components_.capacity()));
    components_.push_back(std::move(c));
    TouchComponents();
    if (Engine* e = Engine::Current()) e->ComponentAdded(raw);
    return raw;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    return AddComponent(ComponentRegistry::Instance().Create(typeName));
}

void GameObject::SendMessage(std::string_view method, const std::any& arg) {
    if (destroyed_ || !activeInHierarchy()) return;
    // A copy of the list, since a handler may add components and so reallocate components_.
    // Components added during the call do not get this message, and ones destroyed by an earlier
    // handler are skipped. That check reads the component, so its memory must last until the loop
    // ends.
    std::vector<Component*> targets;
    for (const auto& c : components_) targets.push_back(c.get());
    for (Component* c : targets) {
        if (c->IsDestroyed()) continue;
        c->ReceiveMessage(method, arg);
    }
}

void GameObject::BroadcastMessage(std::string_view method, const std::any& arg) {
    std::vector<GameObject*> all;
    // The subtree is gathered before any handler runs, so handlers may change the hierarchy. Each
    // object's active and destroyed flags are tested only when its turn comes.
    CollectSubtree(all);
    for (GameObject* g : all) g->SendMessage(method, arg);
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (const auto& c : children_) c->CollectSubtree(out);
}

namespace {

GameObject* SearchDepthFirst(GameObject* g, std::string_view name, bool includeInactive) {
    if (g->IsDestroyed()) return nullptr;
    // An inactive object hides its whole subtree. Testing its own flag is enough, because its
    // ancestors up to the starting object have already passed.
    if (!includeInactive && !g->activeSelf()) return nullptr;
    if (g->name() == name) return g;
    for (std::size_t i = 0; i < g->childCount(); ++i)
        if (GameObject* f = SearchDepthFirst(g->child(i), name, includeInactive)) return f;
    return nullptr;
}

GameObject* FindInScenes(std::string_view name, bool includeInactive) {
    Engine* e = Engine::Current();
    if (e == nullptr || name.empty()) return nullptr;
    const std::size_t slash = name.find('/');
    for (Scene* s : e->sceneManager().loadedScenes()) {
        for (GameObject* root : s->GetRootGameObjects()) {
            if (slash == std::string_view::npos) {
                if (GameObject* f = SearchDepthFirst(root, name, includeInactive)) return f;
                continue;
            }
            std::string_view path = name;
            if (path.front() == '/') path.remove_prefix(1);
            // For "/Fleet/Ship/Gun" the leading slash is dropped, s2 is 5, the root must be named
            // "Fleet", and "Ship/Gun" is looked up below it. "/Fleet" has no further slash, so
            // only a root can match. If the rest of the path is not found, the search goes on with
            // the next root.
            const std::size_t s2 = path.find('/');
            if (root->IsDestroyed() || root->name() != path.substr(0, s2)) continue;
            if (!includeInactive && !root->activeSelf()) continue;
            if (s2 == std::string_view::npos) return root;
            Transform* t = root->transform()->Find(path.substr(s2 + 1));
            // Covers the objects between root and target too, which the path lookup passed without
            // a test here.
            if (t && (includeInactive || t->gameObject()->activeInHierarchy())) return t->gameObject();
        }
    }
    return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    return FindInScenes(name, false);
}
GameObject* GameObject::FindIncludingInactive(std::string_view name) {
    return FindInScenes(name, true);
}

GameObject* GameObject::FindInHierarchy(GameObject* root, std::string_view name) {
    return root ? SearchDepthFirst(root, name, true) : nullptr;
}

// Hands the owning pointer to the caller, or null if no list holds this object. scene_ is left as
// it was, and SetParentObject relies on that afterwards.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent_ != nullptr) {
        list = &parent_->children_;
    } else if (scene_ != nullptr) {
        list = &scene_->roots_;
    } else {
        return nullptr;
    }
    auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
    if (it == list->end()) return nullptr;
    // Moved out before the erase, which would otherwise destroy this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    list->erase(it);
    parent_ = nullptr;
    return self;
}

// Sets the parent link only; callers must have given the child its scene. An index past the end
// appends.
void GameObject::AttachChild(std::unique_ptr<GameObject> child, std::size_t index) {
    child->parent_ = this;
    index = std::min(index, children_.size());
    // Room for a few at once: a unit's object gains and loses effect copies all battle, and
    // growing its list one power of two at a time would reach the heap inside the step.
    if (children_.size() == children_.capacity())
        ChildShelf::Room(children_, std::max<std::size_t>(kChildRoom, 2 * children_.capacity()));
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

bool GameObject::SetParentObject(GameObject* newParent) {
    // Also true for a root asked to become a root; its place among its siblings does not change.
    if (newParent == parent_) return true;
    if (destroyed_) return false;
    // Walks up from the new parent, so the object itself is caught as well as its descendants. All
    // refusals come before the detach and leave the tree untouched.
    for (GameObject* g = newParent; g; g = g->parent_) {
        if (g == this) {
            Debug::LogError("Cannot make \"" + name() + "\" a child of its own descendant");
            return false;
        }
    }
    if (newParent && (newParent->scene_ == nullptr) != (scene_ == nullptr)) {
        Debug::LogError("Cannot parent \"" + name() + "\" across a template and a scene; instantiate it");
        return false;
    }
    // A template part has no scene whose root list could take it.
    if (newParent == nullptr && scene_ == nullptr) return false;
    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (!self) return false;
    if (newParent != nullptr) {
        if (newParent->scene_ != scene_) SetSceneRecursive(newParent->scene_);
        newParent->AttachChild(std::move(self), newParent->children_.size());
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    if (Engine* e = Engine::Current()) e->Refresh(this);
    return true;
}

int GameObject::SiblingIndex() const {
    const auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    // An object without an owner reports 0, the same as a first sibling.
    if (list == nullptr) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::MoveToSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (list == nullptr) return;
    const int from = SiblingIndex();
    std::unique_ptr<GameObject> self = std::move((*list)[static_cast<std::size_t>(from)]);
    list->erase(list->begin() + from);
    // The index counts the list without this object: moving A to 2 in A, B, C leaves B, C, so it
    // lands at the end. Negative values become 0 before the cast, which would turn them into huge
    // ones.
    const std::size_t to = std::min<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), list->size());
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
}

}  // namespace naval
