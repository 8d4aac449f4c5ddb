#pragma once

// The deterministic fixed-point 2D physics world. Every quantity is an FInt;
// bodies, contacts and ray hits are visited in orders fixed by body ids, so
// the same calls give the same bits on every machine and build.
//
// Step order: constrained children join their parents; contacts are brought
// up to date with the poses the bodies have now (begin, stay and end events,
// in contact-list order); velocities are integrated and solved; positions
// move and children follow again. Bodies added or removed take effect at
// once, also from inside any callback of the world.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "math/FInt.h"
#include "math/Vector2d.h"
#include "platform/physics/Body.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/Contact.h"
#include "platform/physics/WeldJoint.h"

namespace naval::physics {

// Counts for a developer overlay.
struct WorldStatistics {
    size_t bodies = 0;
    size_t fixtures = 0;
    size_t contacts = 0;
    size_t touching = 0;
    size_t joints = 0;
    size_t pairs = 0;  // overlapping bounds found by the last step's sweep
};

class World {
public:
    // Answer of a ray-cast callback: 0 stops the cast, a negative value
    // ignores the fixture and goes on, a fraction clips the segment there,
    // 1 goes on unclipped.
    using RayCastCallback =
        std::function<FInt(Fixture* fixture, Vector2d point, Vector2d normal, FInt fraction)>;

    explicit World(Vector2d gravity);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Vector2d Gravity() const { return gravity_; }
    void SetGravity(Vector2d gravity) { gravity_ = gravity; }

    // The new body has the next id and is part of the world at once.
    Body* CreateBody(BodyType type = BodyType::Static);
    // Takes the body out at once: its touching contacts end (end-contact
    // events, in contact order), its joints go, then body-removed is raised.
    // The pointer is invalid once the outermost world call returns. Returns
    // what a query body found (in body-id order), otherwise nothing.
    std::vector<Body*> RemoveBody(Body* body);

    // Ignored when called from inside a callback of the running step.
    void Step(FInt dt);

    // Not owned; null asks nothing.
    void SetCollisionFilter(CollisionFilter* filter);

    // Reports every fixture the segment crosses, nearest first (ties by
    // fixture key). A segment starting inside a shape does not report it.
    void RayCast(const RayCastCallback& callback, Vector2d p1, Vector2d p2);

    // Anchors in each body's own coordinates; the current relative angle is kept.
    WeldJoint* CreateWeldJoint(Body* a, Body* b, Vector2d localAnchorA, Vector2d localAnchorB);
    void RemoveJoint(WeldJoint* joint);

    // Live contacts, ordered by fixture keys.
    std::vector<Contact*> ContactList() const;
    // Live bodies in id order.
    std::vector<Body*> Bodies() const;
    size_t BodyCount() const { return bodyCount_; }
    WorldStatistics Statistics() const;

    // Positions, rotations, velocities of every body and every contact with
    // its touching state: equal hashes for equal worlds, on every machine.
    // Kept between the writes that may change it (most battles never step
    // their world), so that a hash of an unchanged world costs one test.
    uint64_t StateHash() const;
    // The same hash walked afresh, whatever is kept: for checks of the kept one.
    uint64_t WalkedStateHash() const;

    // Events, raised synchronously. Exactly one of begin or stay is raised for
    // a touching contact in each step: begin in the step it starts touching.
    std::function<void(Body&)> BodyRemoved;
    std::function<void(Contact&)> BeginContact;
    std::function<void(Contact&)> StayContact;
    std::function<void(Contact&)> EndContact;

    int VelocityIterations = 8;

private:
    friend class Body;
    friend class Fixture;

    struct Guard {
        explicit Guard(World& w) : world(w) { ++world.lock_; }
        ~Guard() {
            if (--world.lock_ == 0) world.Flush();
        }
        World& world;
    };

    // A write that may change what StateHash reads: a body's pose or velocity, a body made or
    // removed, a step.
    void Wrote() { ++writes_; }
    void Flush();
    void UpdateContacts();
    void UpdateContact(Contact* c);
    Contact* NewContact(Fixture* a, Fixture* b);
    void DestroyContact(Contact* c);
    bool ShouldCollide(const Body* a, const Body* b) const;
    std::vector<Body*> RunQuery(const Body* query) const;
    void Solve(FInt dt);
    void ApplyHierarchyConstraints();
    void RegisterFixture(Fixture* fixture);

    Vector2d gravity_;
    CollisionFilter* filter_ = nullptr;
    uint32_t nextBodyId_ = 0;
    size_t bodyCount_ = 0;
    int lock_ = 0;
    bool stepping_ = false;
    bool inContactPass_ = false;
    size_t cursor_ = 0;  // into contacts_ during the contact pass

    std::vector<std::unique_ptr<Body>> bodies_;  // id order; null once removed
    std::vector<std::unique_ptr<Body>> graveyard_;
    BroadPhase broadPhase_;
    std::vector<BroadPhase::Pair> pairs_;

    std::vector<Contact*> contacts_;  // key order
    std::vector<Contact*> next_;      // the list being built by the contact pass
    // The contacts in key order as runs of (list, first index), dead ones among them: during the
    // contact pass, those already visited come before those still waiting.
    template <class F>
    void ForEachContactRun(F&& run) const {
        if (inContactPass_) {
            run(next_, size_t{0});
            run(contacts_, cursor_);
        } else {
            run(contacts_, size_t{0});
        }
    }
    std::vector<std::unique_ptr<Contact>> contactStore_;
    std::vector<Contact*> freeContacts_;
    std::vector<Contact*> deadContacts_;              // reusable once no callback can hold them
    std::vector<std::unique_ptr<WeldJoint>> joints_;  // creation order
    size_t constrainedBodies_ = 0;
    // StateHash kept under the count of writes it was walked at. Never kept from inside a world
    // call (a callback of a step sees a world half way through its writes).
    uint64_t writes_ = 0;
    mutable uint64_t keptAt_ = 0;
    mutable uint64_t keptHash_ = 0;
    mutable bool kept_ = false;
};

}  // namespace naval::physics
