/*
 * Hands out copies of templates and takes them back for reuse. Take resets a parked copy with
 * Restore and places it, or instantiates a new one and puts a PooledCopy marker on its root. End,
 * EndObject and RescueCopiesUnder lead to Park, which hides the copy under the pool's object. The
 * marker reports a destroyed copy through Drop, and DetachAll cuts the markers loose when the pool
 * goes. Entries and out_ have to change together; a use of 0 means parked.
 */
#include "platform/engine/TemplatePool.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"

namespace naval {

TemplatePool* TemplatePool::current_ = nullptr;

namespace {

bool IsCloneName(std::string_view name, std::string_view original) {
    constexpr std::string_view kSuffix = "(Clone)";
    return name.size() == original.size() + kSuffix.size() && name.substr(0, original.size()) == original &&
           name.substr(original.size()) == kSuffix;
}

// Puts a used copy back into the state a fresh copy of the template starts in: every object's
// pose, active flag, layer and name, and every component's enabled flag. False when the copy no
// longer has the template's shape (an object or component was added or destroyed): it is not
// reused then.
bool Restore(GameObject& copy, const GameObject& original, bool root) {
    if (copy.IsDestroyed()) return false;
    if (root ? !IsCloneName(copy.name(), original.name()) : copy.name() != original.name()) return false;
    std::size_t from = 0;
    for (std::size_t i = 0; i < copy.componentCount(); ++i) {
        Component* c = copy.componentAt(i);
        if (c->IsDestroyed()) return false;
        if (dynamic_cast<PooledCopy*>(c) != nullptr) continue;
        const Component* match = nullptr;
        // The search resumes just past the last match, since the increment also runs after a hit.
        // With a template of [A, B], a copy of [A, B, PooledCopy] leaves from at 1, then 2, and
        // the marker is skipped above; a copy of [B, A] fails at A.
        for (; from < original.componentCount() && match == nullptr; ++from) {
            const Component* o = original.componentAt(from);
            if (!o->IsDestroyed() && o->typeName() == c->typeName()) match = o;
        }
        if (match == nullptr) return false;
        if (c->enabled() != match->enabled()) c->SetEnabled(match->enabled());
    }
    std::size_t child = 0;
    for (std::size_t i = 0; i < original.childCount(); ++i) {
        const GameObject* o = original.child(i);
        if (o->IsDestroyed()) continue;
        if (child >= copy.childCount() || !Restore(*copy.child(child), *o, false)) return false;
        ++child;
    }
    if (child != copy.childCount()) return false;
    // The root stays inactive here. Take activates it last, once the pose is set, so components
    // are not enabled halfway through the reset.
    if (!root) copy.SetActive(original.activeSelf());
    copy.SetLayer(original.layer());
    Transform* t = copy.transform();
    t->SetLocalPosition(original.transform()->localPosition());
    t->SetLocalRotation(original.transform()->localRotation());
    t->SetLocalScale(original.transform()->localScale());
    return true;
}

}  // namespace

TemplatePool* TemplatePool::Live() {
    // A destroyed pool can stay in memory until the engine frees it, so the flags are checked as
    // well as the pointer.
    if (current_ != nullptr && !current_->IsDestroyed() && current_->gameObject() != nullptr &&
        !current_->gameObject()->IsDestroyed())
        return current_;
    return nullptr;
}

TemplatePool* TemplatePool::Current() {
    if (TemplatePool* live = Live()) return live;
    Engine* e = Engine::Current();
    if (e == nullptr || e->sceneManager().TargetScene() == nullptr) return nullptr;
    GameObject* holder = GameObject::Create("TemplatePool");
    current_ = holder->AddComponent<TemplatePool>();
    return current_;
}

TemplatePool::~TemplatePool() {
    DetachAll();
}

void TemplatePool::OnDestroy() {
    DetachAll();
}

void TemplatePool::DetachAll() {
    // Markers can outlive the pool; with pool_ still set, their own destruction would call Drop on
    // a dead pool.
    for (Entry& e : entries_) e.marker->pool_ = nullptr;
    entries_.clear();
    out_ = 0;
    if (current_ == this) current_ = nullptr;
}

TemplatePool::Copy TemplatePool::Take(const GameObject* original, Vector3 position, Quaternion rotation) {
    if (original == nullptr) return {};
    // The most recently parked copy first: the one likeliest to be warm.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->use != 0 || it->original != original) continue;
        GameObject* go = it->object;
        if (!Restore(*go, *original, true)) {
            // A copy that changed shape while out is not handed out again.
            PooledCopy* marker = it->marker;
            // Drop erases the entry and so invalidates the iterator, which is why object and
            // marker were copied out first and the loop ends here. A new copy is then instantiated
            // below.
            Drop(marker);
            Object::Destroy(go);
            break;
        }
        // Detached first, so that the world position and rotation set next are written directly as
        // the local values of a root.
        go->transform()->SetParent(nullptr, false);
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotation);
        it->use = ++lastUse_;
        ++out_;
        // The handle is built before SetActive, because a component's OnEnable may itself use the
        // pool and move the entries.
        const Copy copy{go, it->use};
        go->SetActive(original->activeSelf());
        return copy;
    }
    GameObject* go = Template::Instantiate(original, position, rotation);
    if (go == nullptr) return {};
    PooledCopy* marker = go->AddComponent<PooledCopy>();
    marker->pool_ = this;
    entries_.push_back({original, go, marker, ++lastUse_});
    ++out_;
    return {go, lastUse_};
}

TemplatePool::Entry* TemplatePool::Find(const GameObject* object) {
    for (Entry& e : entries_)
        if (e.object == object) return &e;
    return nullptr;
}

bool TemplatePool::InUse(Copy copy) const {
    if (copy.object == nullptr || copy.use == 0) return false;
    // Only compares the address, so the handle's object may already be freed. Once a copy used as
    // 1 is parked and taken again as 2, the handle with 1 no longer matches.
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.object == copy.object && e.use == copy.use; });
}

std::size_t TemplatePool::ParkedCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.use == 0; }));
}

void TemplatePool::End(Copy copy) {
    // A use of 0 is turned away because parked entries carry 0 and would match it, lowering out_ a
    // second time.
    if (copy.object == nullptr || copy.use == 0) return;
    Entry* e = Find(copy.object);
    if (e != nullptr && e->use == copy.use) Park(*e);
}

void TemplatePool::EndObject(GameObject* object) {
    if (object == nullptr) return;
    if (auto* marker = object->GetComponent<PooledCopy>(); marker != nullptr && marker->pool_ != nullptr) {
        Entry* e = marker->pool_->Find(object);
        if (e != nullptr) {
            if (e->use != 0) marker->pool_->Park(*e);
            return;
        }
    }
    Object::Destroy(object);
}

// Expects an entry that is handed out; each caller checks that use is not 0, as out_ would
// otherwise wrap below zero.
void TemplatePool::Park(Entry& e) {
    GameObject* go = e.object;
    if (go->IsDestroyed() || gameObject() == nullptr || gameObject()->IsDestroyed()) {
        // The entry keeps its use for now; Drop removes it and lowers out_ when the marker goes.
        Object::Destroy(go);
        return;
    }
    e.use = 0;
    --out_;
    // Hiding may run component code that changes entries_, so e is not touched from here on.
    go->SetActive(false);
    go->transform()->SetParent(transform(), false);
}

void TemplatePool::Drop(PooledCopy* marker) {
    // Cleared so that the marker's OnDestroy and destructor together drop the entry only once.
    marker->pool_ = nullptr;
    std::erase_if(entries_, [this, marker](const Entry& e) {
        if (e.marker != marker) return false;
        if (e.use != 0) --out_;
        return true;
    });
}

namespace {
void CollectCopies(GameObject* g, std::vector<GameObject*>& out) {
    for (std::size_t i = 0; i < g->childCount(); ++i) {
        GameObject* child = g->child(i);
        if (child->IsDestroyed()) continue;
        if (child->GetComponent<PooledCopy>() != nullptr)
            out.push_back(child);
        else
            CollectCopies(child, out);
    }
}
}  // namespace

void TemplatePool::RescueCopiesUnder(GameObject* dying) {
    TemplatePool* pool = Live();
    // With nothing handed out, a teardown costs no walk of the hierarchy.
    if (pool == nullptr || pool->out_ == 0 || dying == nullptr) return;
    // Kept between calls; a copy is parked only after the walk, which parking would disturb.
    thread_local std::vector<GameObject*> copies;
    copies.clear();
    CollectCopies(dying, copies);
    for (GameObject* copy : copies)
        if (Entry* e = pool->Find(copy); e != nullptr && e->use != 0) pool->Park(*e);
}

PooledCopy::~PooledCopy() {
    if (pool_ != nullptr) pool_->Drop(this);
}

void PooledCopy::OnDestroy() {
    if (pool_ != nullptr) pool_->Drop(this);
}

}  // namespace naval
