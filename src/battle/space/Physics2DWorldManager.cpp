/*
 * Ties the bodies of a physics world to scene objects by body id and passes the world's events on
 * to those objects. Init builds the world, hooks its events to this object and registers the
 * scene's colliders through AddBody; UpdateStep then steps the world, and its contacts come back
 * through the enter, stay and exit handlers into CollisionDetected. One map leads from id to scene
 * object, another from id to collider; they are filled together but may lose entries separately.
 * Each write to the first moves a counter, by which the flat list used for walks knows that it is
 * stale.
 */
#include "battle/space/Physics2DWorldManager.h"

#include <algorithm>
#include <cstddef>

#include "battle/space/BodyBehaviour.h"
#include "battle/space/CorvaneUtils.h"
#include "battle/space/FSCollider2D.h"
#include "battle/space/FSTransform2D.h"
#include "battle/space/LayerCollisionMatrix.h"
#include "math/StateMix.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace naval {

Physics2DWorldManager* Physics2DWorldManager::instance = nullptr;

namespace {

constexpr std::string_view kTriggerEnter = "OnSyncedTriggerEnter";
constexpr std::string_view kTriggerStay = "OnSyncedTriggerStay";
constexpr std::string_view kTriggerExit = "OnSyncedTriggerExit";
constexpr std::string_view kCollisionEnter = "OnSyncedCollisionEnter";
constexpr std::string_view kCollisionStay = "OnSyncedCollisionStay";
constexpr std::string_view kCollisionExit = "OnSyncedCollisionExit";

// The collider's centre in the world. An object without an FSTransform2D counts as standing at the
// origin, leaving the scaled centre alone.
Vector2d PlacedCenter(FSCollider2D* collider) {
    GameObject* go = collider->gameObject();
    const FSTransform2D* t = go ? go->GetComponent<FSTransform2D>() : nullptr;
    return (t ? t->position() : Vector2d::zeroVector) + collider->ScaledCenter();
}

// map[id] = value. The world numbers its bodies upwards, so a new body's id goes in at the end
// without a search from the root.
template <class Map>
void PutById(Map& map, uint32_t id, typename Map::mapped_type value) {
    if (auto [at, added] = TryEmplaceRising(map, id, value); !added) at->second = value;
}

}  // namespace

Physics2DWorldManager::Physics2DWorldManager() : watchStart_(std::chrono::steady_clock::now()) {}

Physics2DWorldManager::~Physics2DWorldManager() {
    // This runs before the members are destroyed, so the colliders let go of their bodies while
    // the world still exists.
    for (auto& [id, collider] : colliders_) collider->ForgetBody();
    colliders_.clear();
    // Another manager may have become current since; its registration is then left alone.
    if (instance == this) instance = nullptr;
}

void Physics2DWorldManager::Init() {
    // The engine has one scheme of categories and groups, no continuous
    // collision and always keeps its statistics: the two options stay here.
    // A second Init starts over: colliders let go of the old world's bodies.
    for (auto& [id, collider] : colliders_) collider->ForgetBody();
    colliders_.clear();
    world_ = std::make_unique<physics::World>(gravity_);
    world_->SetCollisionFilter(this);
    // The handlers hold a bare this. They are wired before AddRigidBodies, so events raised while
    // bodies are being registered already arrive here.
    world_->BodyRemoved = [this](physics::Body& b) { OnRemovedRigidBody(b); };
    world_->BeginContact = [this](physics::Contact& c) { CollisionEnter(c); };
    world_->StayContact = [this](physics::Contact& c) { CollisionStay(c); };
    world_->EndContact = [this](physics::Contact& c) { CollisionExit(c); };
    scenodeMap_.clear();
    ++scenodesWritten_;
    scenodeList_.clear();
    // Set before the colliders register, so that code running during registration already finds
    // this manager as the current one.
    instance = this;
    AddRigidBodies();
}

void Physics2DWorldManager::AddRigidBodies() {
    Engine* engine = Engine::Current();
    Scene* scene = engine ? engine->sceneManager().GetActiveScene() : nullptr;
    if (scene == nullptr || !scene->isLoaded()) return;
    std::vector<FSCollider2D*> colliders;
    for (GameObject* root : scene->GetRootGameObjects())
        root->GetComponentsInChildren<FSCollider2D>(colliders);
    // Body ids follow this order: names compared ordinally, never by locale.
    std::stable_sort(colliders.begin(), colliders.end(), CorvaneUtils::body2DComparer);
    // The sort is stable, so colliders with equal names keep the order in which the scene walk
    // found them.
    for (FSCollider2D* c : colliders) AddBody(c);
}

void Physics2DWorldManager::StockNodes(std::size_t bodies) {
    StockMapNodes<decltype(scenodeMap_)>(bodies);
    StockMapNodes<decltype(colliders_)>(bodies);
}

void Physics2DWorldManager::AddBody(FSCollider2D* collider) {
    if (collider == nullptr || world_ == nullptr || collider->IsBodyInitialized()) return;
    collider->Initialize(*this);
    physics::Body* body = collider->CurrentBody();
    // A collider may still have no body after Initialize; then neither map gets an entry.
    if (body == nullptr) return;
    GameObject* go = collider->gameObject();
    PutById(scenodeMap_, body->Id(), go);
    ++scenodesWritten_;
    PutById(colliders_, body->Id(), collider);
    // A transform that initialised before the body existed will not place it
    // again: the body starts at the stored pose rather than at the origin.
    if (const FSTransform2D* t = go ? go->GetComponent<FSTransform2D>() : nullptr; t && t->IsInitialized())
        body->SetTransform(t->StoredPosition() + collider->ScaledCenter(),
                           t->StoredRotation() * FInt::Deg2Rad);

    if (go != nullptr) {
        for (GameObject* up = go->parent(); up != nullptr; up = up->parent()) {
            FSCollider2D* parentCollider = up->GetComponent<FSCollider2D>();
            if (parentCollider == nullptr) continue;
            // Name order can bring a child here before its parent, as "child" comes before
            // "parent", so the parent may not have been registered yet. That is why Body() is
            // asked here and not CurrentBody(), which serves elsewhere to read the body a collider
            // already holds.
            physics::Body* parentBody = parentCollider->Body();
            // The offset runs between collider centres: a child at (3, 1) under a parent at (1, 1)
            // gets (2, 0). The nearest collider above ends the search even when it yields no
            // usable body, so a child never hangs on a more distant one.
            if (parentBody != nullptr && parentBody != body)
                body->AddHierarchyConstraint(parentBody,
                                             PlacedCenter(collider) - PlacedCenter(parentCollider));
            break;
        }
    }
    // The world takes bodies in at once: it is part of the next step.
}

void Physics2DWorldManager::RemoveBody(physics::Body* body) {
    // A body of another world is ignored. The maps are not touched here: the world's BodyRemoved
    // event leads to OnRemovedRigidBody, which clears the entries.
    if (body == nullptr || world_ == nullptr || body->GetWorld() != world_.get()) return;
    world_->RemoveBody(body);
}

void Physics2DWorldManager::ListScenodes() const {
    // Both in id order: an entry that stays keeps its body (for the same scene object).
    scenodeSpare_.clear();
    // Both sequences are sorted by id, so one pass merges them. With old ids 0, 1, 2 and map ids
    // 0, 2, 3, entries 0 and 2 carry over what they kept, 1 is skipped and 3 starts empty. An id
    // whose object pointer has changed starts empty too.
    auto old = scenodeList_.begin();
    for (const auto& [id, go] : scenodeMap_) {
        while (old != scenodeList_.end() && old->id < id) ++old;
        const bool same = old != scenodeList_.end() && old->id == id && old->go == go;
        scenodeSpare_.push_back({id, go, same ? old->kept : KeptComponent<BodyBehaviour>(),
                                 same ? old->terms : SpaceStateHash::KeptTerms()});
    }
    // Swapping leaves the old buffer as the spare, so the next rebuild can reuse its storage.
    scenodeList_.swap(scenodeSpare_);
    scenodeListAt_ = scenodesWritten_;
}

// What a walk reads of a body lies from its velocity, right before the radius, on (a wrong guess
// only costs the lines).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
const std::size_t Physics2DWorldManager::kBodyWalkedAt = offsetof(BodyBehaviour, Radius) - sizeof(Vector2d);
#pragma GCC diagnostic pop

BodyBehaviour* Physics2DWorldManager::LookUpScenodeBody(const GameObject* go,
                                                        KeptComponent<BodyBehaviour>& kept) {
    return FirstLive(go, kept);
}

GameObject* Physics2DWorldManager::GetScenode(const physics::Body* body) const {
    if (body == nullptr) return nullptr;
    const auto it = scenodeMap_.find(body->Id());
    // A destroyed object can still stand in the map, so finding an entry is not enough.
    if (it == scenodeMap_.end() || it->second == nullptr || it->second->IsDestroyed()) return nullptr;
    return it->second;
}

int Physics2DWorldManager::GetBodyLayer(const physics::Body& body) {
    const GameObject* go = GetScenode(&body);
    return go ? go->layer() : -1;
}

bool Physics2DWorldManager::IsCollisionEnabled(const physics::Body& a, const physics::Body& b) {
    // The layers come from the bodies themselves, not from the scene objects that GetBodyLayer
    // asks, so a layer set on the body is what decides here.
    return LayerCollisionMatrix::CollisionEnabled(static_cast<int>(a.Layer()), static_cast<int>(b.Layer()));
}

void Physics2DWorldManager::UpdateStep() {
    if (!useVantrelPhysicsEngine_ || world_ == nullptr) return;
    watchStart_ = std::chrono::steady_clock::now();
    // The world advances by the fixed time step whatever the clock says. The measured time goes
    // into StepTime alone, in whole milliseconds: 0.9 ms shows as 0.
    world_->Step(lockedTimeStep_);
    const auto elapsed = std::chrono::steady_clock::now() - watchStart_;
    StepTime = static_cast<float>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void Physics2DWorldManager::CollisionEnter(physics::Contact& contact) {
    // One sensor fixture is enough to make the pair a trigger; a collision needs two solid ones.
    if (contact.FixtureA()->IsSensor() || contact.FixtureB()->IsSensor())
        TriggerEnter(contact);
    else
        CollisionDetected(contact.FixtureA()->GetBody(), contact.FixtureB()->GetBody(), &contact,
                          kCollisionEnter);
}

void Physics2DWorldManager::CollisionStay(physics::Contact& contact) {
    if (contact.FixtureA()->IsSensor() || contact.FixtureB()->IsSensor())
        TriggerStay(contact);
    else
        CollisionDetected(contact.FixtureA()->GetBody(), contact.FixtureB()->GetBody(), &contact,
                          kCollisionStay);
}

void Physics2DWorldManager::CollisionExit(physics::Contact& contact) {
    if (contact.FixtureA()->IsSensor() || contact.FixtureB()->IsSensor())
        TriggerExit(contact);
    else
        CollisionDetected(contact.FixtureA()->GetBody(), contact.FixtureB()->GetBody(), nullptr,
                          kCollisionExit);
}

void Physics2DWorldManager::TriggerEnter(physics::Contact& contact) {
    CollisionDetected(contact.FixtureA()->GetBody(), contact.FixtureB()->GetBody(), &contact, kTriggerEnter);
}

void Physics2DWorldManager::TriggerStay(physics::Contact& contact) {
    CollisionDetected(contact.FixtureA()->GetBody(), contact.FixtureB()->GetBody(), &contact, kTriggerStay);
}

void Physics2DWorldManager::TriggerExit(physics::Contact& contact) {
    CollisionDetected(contact.FixtureA()->GetBody(), contact.FixtureB()->GetBody(), nullptr, kTriggerExit);
}

void Physics2DWorldManager::CollisionDetected(physics::Body* a, physics::Body* b, physics::Contact*,
                                              std::string_view callbackName) {
    GameObject* goA = GetScenode(a);
    GameObject* goB = GetScenode(b);
    // Both objects must be alive, or neither is told. The object of fixture A hears first and gets
    // B's object as the argument, then the other way round.
    if (goA == nullptr || goB == nullptr) return;
    goA->SendMessage(callbackName, goB);
    // The first receiver may have destroyed either object.
    goA = GetScenode(a);
    goB = GetScenode(b);
    if (goA == nullptr || goB == nullptr) return;
    goB->SendMessage(callbackName, goA);
}

void Physics2DWorldManager::OnRemovedRigidBody(physics::Body& body) {
    if (auto it = colliders_.find(body.Id()); it != colliders_.end()) {
        FSCollider2D* collider = it->second;
        colliders_.erase(it);
        // The collider may hold a different body by now, which it must not lose.
        if (collider->CurrentBody() == &body) collider->ForgetBody();
    }
    const auto it = scenodeMap_.find(body.Id());
    // An entry whose scene object is already gone stays.
    if (it != scenodeMap_.end() && it->second != nullptr && !it->second->IsDestroyed()) {
        scenodeMap_.erase(it);
        ++scenodesWritten_;
    }
}

void Physics2DWorldManager::ColliderGone(FSCollider2D* collider, physics::Body* body) {
    if (body == nullptr) return;
    // The collider's entry goes, so that neither Init nor the destructor calls ForgetBody on a
    // collider that no longer exists.
    if (auto it = colliders_.find(body->Id()); it != colliders_.end() && it->second == collider)
        colliders_.erase(it);
    if (auto it = scenodeMap_.find(body->Id()); it != scenodeMap_.end()) {
        // The entry is emptied and not erased, because the body stays in the world. GetScenode
        // then answers null for it, which silences its contacts and hides it from ray casts.
        it->second = nullptr;
        ++scenodesWritten_;
    }
}

std::optional<FSRaycastHit2D> Physics2DWorldManager::Raycast(Vector2d origin, Vector2d direction,
                                                             FInt distance) {
    std::optional<FSRaycastHit2D> hit;
    if (world_ == nullptr) return hit;
    // The direction is not normalised, so its length scales the reach: (2, 0) with distance 10
    // ends 20 units away.
    const Vector2d end = origin + direction * distance;
    world_->RayCast(
        [&](physics::Fixture* f, Vector2d, Vector2d, FInt) {
            GameObject* go = GetScenode(f->GetBody());
            FSCollider2D* c = go ? go->GetComponent<FSCollider2D>() : nullptr;
            if (c == nullptr) return FInt::FromRaw(-FInt::ONE);  // a body without a live object
            hit.emplace(c);
            // Zero ends the cast at the first fixture with a live collider, while the minus one
            // above passes over a fixture and lets the cast go on.
            return FInt::Zero;
        },
        origin, end);
    return hit;
}

std::optional<std::vector<FSRaycastHit2D>> Physics2DWorldManager::RaycastAll(Vector2d origin,
                                                                             Vector2d direction,
                                                                             FInt distance) {
    std::vector<FSRaycastHit2D> hits;
    if (world_ != nullptr) {
        const Vector2d end = origin + direction * distance;
        world_->RayCast(
            [&](physics::Fixture* f, Vector2d, Vector2d, FInt) {
                GameObject* go = GetScenode(f->GetBody());
                if (FSCollider2D* c = go ? go->GetComponent<FSCollider2D>() : nullptr) hits.emplace_back(c);
                // Minus one after a hit as well, so that the cast runs on to the remaining
                // fixtures.
                return FInt::FromRaw(-FInt::ONE);
            },
            origin, end);
    }
    if (hits.empty()) return std::nullopt;
    return hits;
}

}  // namespace naval
