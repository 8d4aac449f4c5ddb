#pragma once

// The physics world of one battle: registers the bodies of scene objects,
// steps once per logic frame, filters pairs by physics layer and turns the
// world's contacts into by-name messages to the two scene objects.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "battle/space/FSRaycastHit2D.h"
#include "battle/space/LiveComponent.h"
#include "battle/space/SpaceStateHash.h"
#include "math/FInt.h"
#include "math/Vector2d.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/memory/RecycledMap.h"
#include "platform/physics/World.h"

namespace naval {

class BodyBehaviour;
class FSCollider2D;
class GameObject;

class Physics2DWorldManager final : public physics::CollisionFilter {
  public:
    // The manager of the current battle, or null.
    static Physics2DWorldManager* instance;
    // Tops up the recycled map nodes of `bodies` bodies (battle start).
    static void StockNodes(std::size_t bodies);

    Physics2DWorldManager();
    // Colliders still holding bodies of this world forget them.
    ~Physics2DWorldManager() override;
    Physics2DWorldManager(const Physics2DWorldManager&) = delete;
    Physics2DWorldManager& operator=(const Physics2DWorldManager&) = delete;

    // Creates the world, wires its events and registers the colliders of the
    // loaded scene in name order; this becomes the current manager.
    void Init();
    // One logic frame; nothing while the engine switch is off.
    void UpdateStep();

    physics::World* PhysicsWorld() const { return world_.get(); }
    physics::World* GetWorld() const { return world_.get(); }

    // Creates and registers the collider's body; nothing when it has one.
    void AddBody(FSCollider2D* collider);
    // Takes the body out of the world at once.
    void RemoveBody(physics::Body* body);

    // Null when the body has no entry or its scene object is gone.
    GameObject* GetScenode(const physics::Body* body) const;
    int GetBodyLayer(const physics::Body& body) override;
    bool IsCollisionEnabled(const physics::Body& a, const physics::Body& b) override;

    // The first fixture the world reports on the segment, or nothing.
    std::optional<FSRaycastHit2D> Raycast(Vector2d origin, Vector2d direction, FInt distance);
    // Every reported fixture in the world's order; nothing (not an empty list)
    // when none is.
    std::optional<std::vector<FSRaycastHit2D>> RaycastAll(Vector2d origin, Vector2d direction, FInt distance);

    void Clear() {}

    // World event handlers.
    void CollisionEnter(physics::Contact& contact);
    void CollisionStay(physics::Contact& contact);
    void CollisionExit(physics::Contact& contact);
    void TriggerEnter(physics::Contact& contact);
    void TriggerStay(physics::Contact& contact);
    void TriggerExit(physics::Contact& contact);
    void CollisionDetected(physics::Body* a, physics::Body* b, physics::Contact* contact,
                           std::string_view callbackName);
    void OnRemovedRigidBody(physics::Body& body);

    // Wall-clock milliseconds of the last world step; display only.
    float StepTime = 0.0f;

    Vector2d Gravity() const { return gravity_; }
    void SetGravity(Vector2d g) { gravity_ = g; }
    bool SpeculativeContacts() const { return speculativeContacts_; }
    void SetSpeculativeContacts(bool on) { speculativeContacts_ = on; }
    FInt LockedTimeStep() const { return lockedTimeStep_; }
    void SetLockedTimeStep(FInt dt) { lockedTimeStep_ = dt; }
    bool ShowStats() const { return showStats_; }
    void SetShowStats(bool on) { showStats_ = on; }
    bool UseVantrelPhysicsEngine() const { return useVantrelPhysicsEngine_; }
    void SetUseVantrelPhysicsEngine(bool on) { useVantrelPhysicsEngine_ = on; }

    // Scene objects by body id, in id order.
    const RecycledMap<uint32_t, GameObject*>& Scenodes() const { return scenodeMap_; }
    // f(id, scene object, its first live BodyBehaviour as GetComponent finds it, or null[, the
    // entry's kept hash terms]) for each scene object there, in id order; the bodies are kept, so
    // that the state hash's walk over every body costs a look at each, not a search of its
    // components.
    template <class F>
    void ForEachScenodeBody(F&& f) const {
        if (scenodeListAt_ != scenodesWritten_) ListScenodes();
        const std::size_t n = scenodeList_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i + kScenodesAhead < n) PrefetchScenode(scenodeList_[i + kScenodesAhead]);
            ScenodeEntry& e = scenodeList_[i];
            const GameObject* go = e.go;
            if constexpr (std::is_invocable_v<F&, uint32_t, const GameObject*, BodyBehaviour*,
                                              SpaceStateHash::KeptTerms&>)
                f(e.id, go, ScenodeBody(e.go, e.kept), e.terms);
            else
                f(e.id, go, ScenodeBody(e.go, e.kept));
        }
    }

    // A collider going away: its body stays in the world, but no message goes
    // to its scene object any more.
    void ColliderGone(FSCollider2D* collider, physics::Body* body);

  private:
    void AddRigidBodies();
    // Inline up to the kept body's one look (every body of every hash); the search out of line.
    static BodyBehaviour* ScenodeBody(const GameObject* go, KeptComponent<BodyBehaviour>& kept) {
        if (go == nullptr || go->IsDestroyed()) return nullptr;
        if (BodyBehaviour* b = kept.Fast(go)) return b;
        return LookUpScenodeBody(go, kept);
    }
    static BodyBehaviour* LookUpScenodeBody(const GameObject* go, KeptComponent<BodyBehaviour>& kept);
    // Asks for the lines ScenodeBody and a walk's reading of the body will take, a few entries
    // ahead: a hash after a sleep then has many on their way at once.
    static constexpr std::size_t kScenodesAhead = 8;
    struct ScenodeEntry;
    // Where the body's fields the walk reads start (BodyBehaviour is not complete here).
    static const std::size_t kBodyWalkedAt;

    std::unique_ptr<physics::World> world_;
    // Every body added through AddBody has an entry until the world reports
    // its removal; null once the scene object is gone.
    // Body id to its object and collider; the nodes come and go with the ships.
    RecycledMap<uint32_t, GameObject*> scenodeMap_;
    RecycledMap<uint32_t, FSCollider2D*> colliders_;
    // scenodeMap_ as a flat list beside each entry's kept body, made again when the map changed
    // (every write to it moves scenodesWritten_): a walk then costs no steps through the tree.
    struct ScenodeEntry {
        uint32_t id;
        GameObject* go;
        KeptComponent<BodyBehaviour> kept;
        SpaceStateHash::KeptTerms terms;
    };
    void ListScenodes() const;
    uint64_t scenodesWritten_ = 0;
    // Inline in the walk: a call at every body costs the walk its registers.
    static void PrefetchScenode(const ScenodeEntry& e) {
        // The object's components stamp and flags end it; the body's kept component is the body.
        statemix::PrefetchLines<sizeof(GameObject) - 16, sizeof(GameObject)>(e.go);
        if (const void* body = e.kept.kept()) {
            const auto at = reinterpret_cast<uintptr_t>(body);
            statemix::PrefetchLines<64>(at);
            statemix::PrefetchLines<40>(at + kBodyWalkedAt);
        }
    }
    mutable uint64_t scenodeListAt_ = ~uint64_t{0};
    mutable std::vector<ScenodeEntry> scenodeList_;
    mutable std::vector<ScenodeEntry> scenodeSpare_;
    std::chrono::steady_clock::time_point watchStart_;

    Vector2d gravity_;
    bool speculativeContacts_ = false;
    FInt lockedTimeStep_;
    bool showStats_ = false;
    bool useVantrelPhysicsEngine_ = false;
};

}  // namespace naval
