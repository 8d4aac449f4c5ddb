/*
 * Owns bodies, contacts and joints and advances them in steps. A step places constrained children,
 * updates contacts and fires their events, then solves velocities, moves bodies and places the
 * children again. Callbacks may remove bodies or joints in the middle of this, so removed bodies
 * and dead contacts are only marked and set aside, and Flush lets go of them later. Contacts,
 * events and query results are put in key or id order, so that results do not depend on container
 * history. StateHash condenses the resulting state into one number.
 */
#include "platform/physics/World.h"

#include <algorithm>

#include "math/StateMix.h"
#include "platform/physics/ContactSolver.h"

namespace naval::physics {

namespace {

bool PairLess(uint64_t a1, uint64_t b1, uint64_t a2, uint64_t b2) {
    return a1 != a2 ? a1 < a2 : b1 < b2;
}

bool ContactKeyLess(const Contact* x, const Contact* y) {
    return PairLess(x->FixtureA()->Key(), x->FixtureB()->Key(), y->FixtureA()->Key(), y->FixtureB()->Key());
}

// Categories and groups only.
bool FilterAllows(const Body& a, const Body& b) {
    // A shared non-zero group decides alone: positive always collides, negative never does, and
    // the categories are not consulted.
    if (a.CollisionGroup() == b.CollisionGroup() && a.CollisionGroup() != 0) return a.CollisionGroup() > 0;
    // Both sides must accept each other; one willing body is not enough.
    return (a.CollisionCategories() & b.CollidesWith()) != 0 &&
           (b.CollisionCategories() & a.CollidesWith()) != 0;
}

class Hasher {
  public:
    void Add(uint64_t v) { mix_.Add(v); }
    // Hashes the raw bits of the number, so the smallest representable difference counts.
    void Add(FInt v) { Add(static_cast<uint64_t>(v.RawValue())); }
    uint64_t Value() const { return mix_.Value(); }

  private:
    statemix::Mix mix_;
};

}  // namespace

World::World(Vector2d gravity) : gravity_(gravity) {}

World::~World() {
    // No events on the way out.
    BodyRemoved = nullptr;
    BeginContact = nullptr;
    StayContact = nullptr;
    EndContact = nullptr;
}

Body* World::CreateBody(BodyType type) {
    // Ids only grow and bodies are appended, so bodies_ stays sorted by id. UpdateContacts relies
    // on this for its binary search.
    bodies_.push_back(std::unique_ptr<Body>(new Body(this, nextBodyId_++, type)));
    ++bodyCount_;
    Wrote();
    return bodies_.back().get();
}

void World::RegisterFixture(Fixture* fixture) {
    fixture->proxy_ = broadPhase_.AddProxy(fixture);
}

void World::SetCollisionFilter(CollisionFilter* filter) {
    filter_ = filter;
    for (auto& b : bodies_) {
        if (b) b->FlagForFiltering();
    }
}

// Takes a body out of the simulation and returns what it overlapped if it is a query body,
// otherwise an empty list. A null, foreign or already removed body also gives an empty list.
std::vector<Body*> World::RemoveBody(Body* body) {
    if (body == nullptr || body->world_ != this || body->removed_) return {};
    Guard guard(*this);
    // The query runs before any contact is ended, because EndContact handlers may change the world
    // it looks at.
    std::vector<Body*> found = body->queryMode_ != QueryMode::None ? RunQuery(body) : std::vector<Body*>{};
    // Set before any callback runs: a nested RemoveBody for the same body returns at once, and
    // ShouldCollide refuses new contacts with it.
    body->removed_ = true;

    // Works on a copy because DestroyContact edits the body's own list. That list loses its order
    // through swap removal, so sorting by key gives the EndContact events a fixed order.
    std::vector<Contact*> contacts = body->contacts_;
    std::sort(contacts.begin(), contacts.end(), ContactKeyLess);
    for (Contact* c : contacts) DestroyContact(c);
    while (!body->joints_.empty()) RemoveJoint(body->joints_.back());
    for (auto& f : body->fixtures_) {
        broadPhase_.RemoveProxy(f->proxy_);
        f->proxy_ = -1;
    }
    // Drops constraints that name this body as parent, and all of its own. constrainedBodies_
    // counts bodies with a non-empty list, so it falls once for each list that becomes empty.
    if (constrainedBodies_ > 0) {
        for (auto& other : bodies_) {
            if (!other || other->constraints_.empty()) continue;
            auto& list = other->constraints_;
            std::erase_if(list, [body](const HierarchyConstraint& h) { return h.parent == body; });
            if (list.empty() || other.get() == body) {
                list.clear();
                --constrainedBodies_;
            }
        }
    }
    if (BodyRemoved) BodyRemoved(*body);

    // Out of the id list now; the memory goes when no callback can see it.
    for (auto& slot : bodies_) {
        if (slot.get() == body) {
            // The move leaves a null slot in bodies_ instead of shifting it, since a caller may be
            // iterating over it. This is why loops over bodies_ test for null.
            graveyard_.push_back(std::move(slot));
            break;
        }
    }
    --bodyCount_;
    Wrote();
    return found;
}

// Releases what was set aside during callbacks. It must not run while a loop or handler still
// holds a removed body or dead contact.
void World::Flush() {
    graveyard_.clear();
    std::erase_if(bodies_, [](const std::unique_ptr<Body>& b) { return !b; });
    // Dead contacts must leave contacts_ before they reach the free list. NewContact clears dead_,
    // so an entry left here would come back to life as a second reference.
    std::erase_if(contacts_, [](const Contact* c) { return c->dead_; });
    freeContacts_.insert(freeContacts_.end(), deadContacts_.begin(), deadContacts_.end());
    deadContacts_.clear();
}

bool World::ShouldCollide(const Body* a, const Body* b) const {
    if (a == b || a->removed_ || b->removed_) return false;
    // At least one body must be dynamic, as no impulse could separate the pair otherwise.
    if (a->type_ != BodyType::Dynamic && b->type_ != BodyType::Dynamic) return false;
    // Searching a's joints is enough, because a weld is listed in both of its bodies.
    for (const WeldJoint* j : a->joints_) {
        if (!j->CollideConnected() && (j->BodyA() == b || j->BodyB() == b)) return false;
    }
    if (!FilterAllows(*a, *b)) return false;
    if (filter_ && !filter_->IsCollisionEnabled(*a, *b)) return false;
    // A query body that lives through a step sees only what its mask admits.
    for (const auto& [q, other] : {std::pair{a, b}, std::pair{b, a}}) {
        if (q->queryMode_ != QueryMode::None && filter_) {
            const int layer = filter_->GetBodyLayer(*other);
            // The other body's layer picks one bit of the mask: layer 3 tests bit 3, and layer 35
            // wraps to the same bit. Without a filter there are no layers and the mask is not
            // applied.
            if (((static_cast<uint32_t>(q->queryMask_) >> (layer & 31)) & 1u) == 0) return false;
        }
    }
    return true;
}

Contact* World::NewContact(Fixture* a, Fixture* b) {
    Contact* c;
    if (!freeContacts_.empty()) {
        c = freeContacts_.back();
        freeContacts_.pop_back();
    } else {
        contactStore_.push_back(std::unique_ptr<Contact>(new Contact()));
        c = contactStore_.back().get();
    }
    c->a_ = a;
    c->b_ = b;
    c->touching_ = false;
    c->dead_ = false;
    // A reused contact must start empty, or UpdateContact could carry impulses over from an
    // unrelated pair with equal point ids.
    c->manifold_ = Manifold{};
    a->body_->contacts_.push_back(c);
    b->body_->contacts_.push_back(c);
    return c;
}

void World::DestroyContact(Contact* c) {
    if (c->dead_) return;
    // Marked first, so a repeated call from within EndContact does nothing.
    c->dead_ = true;
    for (Body* body : {c->a_->body_, c->b_->body_}) {
        auto& list = body->contacts_;
        const auto it = std::find(list.begin(), list.end(), c);
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    }
    // The contact is parked rather than freed, because lists and callers further up may still hold
    // the pointer.
    deadContacts_.push_back(c);
    if (c->touching_) {
        // EndContact fires only for a contact that was touching, and the handler already sees it
        // as not touching.
        c->touching_ = false;
        if (EndContact) {
            Guard guard(*this);
            EndContact(*c);
        }
    }
}

void World::UpdateContact(Contact* c) {
    const bool was = c->touching_;
    const Fixture* fa = c->a_;
    const Fixture* fb = c->b_;
    const Pose& pa = fa->body_->pose_;
    const Pose& pb = fb->body_->pose_;
    bool touching;
    if (fa->sensor_ || fb->sensor_) {
        // With no points the contact never enters the solver, so a sensor reports touching without
        // pushing anything.
        c->manifold_.pointCount = 0;
        touching = Collision::TestOverlap(fa->shape_, pa, fb->shape_, pb);
    } else {
        Manifold m;
        Collision::Collide(fa->shape_, pa, fb->shape_, pb, m);
        // Carry impulses over from points made by the same features.
        for (int i = 0; i < m.pointCount; ++i) {
            for (int j = 0; j < c->manifold_.pointCount; ++j) {
                // A matching id means the same contact point as last step. Its old impulses let
                // the solver start near the answer; points without a match start afresh.
                if (c->manifold_.points[j].id == m.points[i].id) {
                    m.points[i].normalImpulse = c->manifold_.points[j].normalImpulse;
                    m.points[i].tangentImpulse = c->manifold_.points[j].tangentImpulse;
                    break;
                }
            }
        }
        c->manifold_ = m;
        touching = m.pointCount > 0;
    }
    // Stored before the events, so handlers read the new state. The old and new values choose the
    // event: false to true begins, true to true stays, true to false ends.
    c->touching_ = touching;
    if (touching && !was) {
        if (BeginContact) BeginContact(*c);
    } else if (touching) {
        if (StayContact) StayContact(*c);
    } else if (was) {
        if (EndContact) EndContact(*c);
    }
}

void World::UpdateContacts() {
    broadPhase_.FindPairs(pairs_);
    // Filter changes made from here on wait for the next step.
    std::vector<uint32_t> refilter;
    // bodies_ is in id order, so refilter comes out sorted, as the binary search below needs.
    for (auto& b : bodies_) {
        if (b && b->refilter_) {
            refilter.push_back(b->id_);
            b->refilter_ = false;
        }
    }
    const auto needsRefilter = [&](const Contact* c) {
        return !refilter.empty() &&
               (std::binary_search(refilter.begin(), refilter.end(), c->a_->body_->id_) ||
                std::binary_search(refilter.begin(), refilter.end(), c->b_->body_->id_));
    };

    // Merge the kept contact list with this step's overlapping pairs, both in
    // key order: pairs without a contact are new, contacts without a pair have
    // separated.
    next_.clear();
    // Handlers may ask for the contacts during this pass, when they are split over two lists.
    // cursor_ moves on before each event, so a live contact is either in next_ or still at or
    // after cursor_, never in both.
    inContactPass_ = true;
    cursor_ = 0;
    size_t j = 0;
    while (true) {
        Contact* c = cursor_ < contacts_.size() ? contacts_[cursor_] : nullptr;
        if (c && c->dead_) {
            ++cursor_;
            continue;
        }
        const BroadPhase::Pair* p = j < pairs_.size() ? &pairs_[j] : nullptr;
        // A handler earlier in this pass may have removed the body after the pairs were collected.
        if (p && (p->a->body_->removed_ || p->b->body_->removed_)) {
            ++j;
            continue;
        }
        if (!c && !p) break;
        int order;
        if (!c) {
            order = 1;
        } else if (!p) {
            order = -1;
        } else {
            const uint64_t ka = c->a_->Key(), kb = c->b_->Key();
            // The smaller key goes first. With contact (2, 5) and pair (2, 7) the contact has no
            // pair left and is destroyed; with contact (2, 9) the pair is new.
            order = PairLess(ka, kb, p->keyA, p->keyB) ? -1 : (ka == p->keyA && kb == p->keyB ? 0 : 1);
        }
        if (order < 0) {
            ++cursor_;
            DestroyContact(c);
        } else if (order > 0) {
            ++j;
            if (!ShouldCollide(p->a->body_, p->b->body_)) continue;
            // The contact joins next_ before its first event, so a handler that lists contacts
            // finds it.
            Contact* fresh = NewContact(p->a, p->b);
            next_.push_back(fresh);
            UpdateContact(fresh);
        } else {
            ++cursor_;
            ++j;
            // The filter is asked again only for flagged bodies; other existing contacts keep
            // their earlier answer.
            if (needsRefilter(c) && !ShouldCollide(c->a_->body_, c->b_->body_)) {
                DestroyContact(c);
                continue;
            }
            next_.push_back(c);
            UpdateContact(c);
        }
    }
    inContactPass_ = false;
    contacts_.swap(next_);
    next_.clear();
    // Handlers may have killed contacts after they were added to the new list.
    std::erase_if(contacts_, [](const Contact* c) { return c->dead_; });
}

// Forces change velocities first, then joints and contacts correct them, and only the corrected
// velocities move the bodies.
void World::Solve(FInt dt) {
    const Vector2d gravityStep = gravity_ * dt;
    for (auto& ptr : bodies_) {
        Body* b = ptr.get();
        if (!b || b->type_ != BodyType::Dynamic) continue;
        Vector2d v = b->velocity_ + b->force_ * (b->invMass_ * dt);
        if (!b->ignoreGravity_) v += gravityStep;
        FInt w = b->angularVelocity_ + dt * b->invInertia_ * b->torque_;
        // Dividing by 1 + dt * drag slows the body without turning it round, however large a
        // positive drag is. At dt = 0.5 and drag 2 the speed halves.
        if (b->linearDrag_ != FInt::Zero) v = v * (FInt::One / (FInt::One + dt * b->linearDrag_));
        if (b->angularDrag_ != FInt::Zero && w != FInt::Zero)
            w = w * (FInt::One / (FInt::One + dt * b->angularDrag_));
        b->velocity_ = v;
        b->angularVelocity_ = w;
    }

    std::vector<Contact*> solid;
    for (Contact* c : contacts_) {
        // Sensor contacts touch but have no points, so they are left out here.
        if (c->touching_ && !c->dead_ && c->manifold_.pointCount > 0) solid.push_back(c);
    }
    if (!solid.empty() || !joints_.empty()) {
        ContactSolver solver(solid, dt);
        for (auto& j : joints_) j->InitVelocityConstraints(dt);
        solver.WarmStart();
        // Joints go before contacts in each iteration, so contacts have the last word and joints
        // give way slightly rather than let bodies sink in.
        for (int i = 0; i < VelocityIterations; ++i) {
            for (auto& j : joints_) j->SolveVelocityConstraints();
            solver.SolveVelocities();
        }
        solver.StoreImpulses();
    }

    for (auto& ptr : bodies_) {
        Body* b = ptr.get();
        // Kinematic bodies move by their velocity too, though the force pass above skips them.
        if (!b || b->type_ == BodyType::Static) continue;
        bool moved = false;
        if (b->velocity_ != Vector2d::zeroVector) {
            b->pose_.p += b->velocity_ * dt;
            moved = true;
        }
        if (b->angularVelocity_ != FInt::Zero) {
            b->angle_ += b->angularVelocity_ * dt;
            // The rotation is rebuilt from the accumulated angle, so rounding does not pile up in
            // it.
            b->pose_.q = Rot::FromAngle(b->angle_);
            moved = true;
        }
        if (moved) b->SynchronizeFixtures();
    }
}

void World::ApplyHierarchyConstraints() {
    if (constrainedBodies_ == 0) return;
    // Parents first, however their ids run: a chain is followed up to its root.
    const auto resolve = [](Body* body) {
        Vector2d offset;
        Body* at = body;
        // Adds offsets up to the root, using the last constraint of each body. Offsets (1, 0) and
        // (0, 2) below a root at (5, 5) give (6, 7). The depth limit also ends a walk that enters
        // a loop not containing the starting body.
        for (int depth = 0; depth < 32 && !at->constraints_.empty(); ++depth) {
            offset += at->constraints_.back().childOffset;
            at = at->constraints_.back().parent;
            if (at == body) return body->pose_.p;  // a loop: leave it
        }
        return at->pose_.p + offset;
    };
    for (auto& ptr : bodies_) {
        Body* b = ptr.get();
        if (!b || b->constraints_.empty()) continue;
        const Vector2d p = resolve(b);
        if (p != b->pose_.p) {
            b->pose_.p = p;
            b->SynchronizeFixtures();
        }
        // The child takes its direct parent's velocity, so contacts see it moving along with the
        // parent.
        if (b->type_ != BodyType::Static) b->velocity_ = b->constraints_.back().parent->velocity_;
    }
}

void World::Step(FInt dt) {
    if (stepping_) return;  // from inside a callback of this step
    stepping_ = true;
    Guard guard(*this);
    // Parents may have been placed since the last step: children follow
    // before contacts are looked at, and again after the bodies moved.
    ApplyHierarchyConstraints();
    // Contacts are found at the positions before the move, so the solver works on poses that match
    // the manifolds.
    UpdateContacts();
    // A step with dt of zero still updates contacts and fires events, but moves nothing by
    // velocity.
    if (dt > FInt::Zero) {
        Solve(dt);
        ApplyHierarchyConstraints();
    }
    for (auto& b : bodies_) {
        if (!b) continue;
        // Forces act for one step only and have to be applied again before the next.
        b->force_ = Vector2d::zeroVector;
        b->torque_ = FInt::Zero;
    }
    stepping_ = false;
    Wrote();
}

std::vector<Body*> World::RunQuery(const Body* query) const {
    std::vector<Body*> found;
    for (const auto& qf : query->fixtures_) {
        // The broad phase yields candidates by bounding box; the cheap filters run before the
        // exact overlap test.
        broadPhase_.Query(qf->aabb_, [&](Fixture* f) {
            Body* other = f->body_;
            if (other == query || other->removed_) return;
            if (!FilterAllows(*query, *other)) return;
            if (filter_) {
                if (!filter_->IsCollisionEnabled(*query, *other)) return;
                const int layer = filter_->GetBodyLayer(*other);
                if (((static_cast<uint32_t>(query->queryMask_) >> (layer & 31)) & 1u) == 0) return;
            }
            if (Collision::TestOverlap(qf->shape_, query->pose_, f->shape_, other->pose_))
                found.push_back(other);
        });
    }
    // A body with several fixtures can be found more than once. Sorting by id puts the repeats
    // side by side for unique, and makes QueryMode::First mean the lowest id.
    std::sort(found.begin(), found.end(), [](const Body* x, const Body* y) { return x->id_ < y->id_; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    if (query->queryMode_ == QueryMode::First && found.size() > 1)
        found.erase(found.begin() + 1, found.end());
    return found;
}

// Collects all hits before the first callback, so handlers may change the world without disturbing
// the broad phase query.
void World::RayCast(const RayCastCallback& callback, Vector2d p1, Vector2d p2) {
    if (!callback) return;
    Guard guard(*this);
    struct Hit {
        FInt fraction;
        uint64_t key;
        Fixture* fixture;
        Vector2d normal;
    };
    std::vector<Hit> hits;
    const Aabb box{Vector2d::Min(p1, p2), Vector2d::Max(p1, p2)};
    broadPhase_.Query(box, [&](Fixture* f) {
        RayHit hit;
        if (f->shape_.RayCast(f->body_->pose_, p1, p2, hit))
            hits.push_back({hit.fraction, f->key_, f, hit.normal});
    });
    std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) {
        // Equal fractions fall back to the fixture key, which keeps the order of callbacks fixed.
        return x.fraction != y.fraction ? x.fraction < y.fraction : x.key < y.key;
    });
    FInt maxFraction = FInt::One;
    const Vector2d d = p2 - p1;
    for (const Hit& h : hits) {
        if (h.fraction > maxFraction) break;
        // An earlier callback may have removed this body; the hit is then dropped.
        if (h.fixture->body_->removed_) continue;
        const FInt answer = callback(h.fixture, p1 + d * h.fraction, h.normal, h.fraction);
        // The answer steers the rest: zero stops, a negative value ignores this hit, and a
        // positive one shortens the ray. After 0.5, a hit at 0.7 ends the loop; 1 changes nothing.
        if (answer == FInt::Zero) break;
        if (answer < FInt::Zero) continue;
        if (answer < maxFraction) maxFraction = answer;
    }
}

WeldJoint* World::CreateWeldJoint(Body* a, Body* b, Vector2d localAnchorA, Vector2d localAnchorB) {
    if (!a || !b || a == b || a->world_ != this || b->world_ != this || a->removed_ || b->removed_)
        return nullptr;
    joints_.push_back(std::unique_ptr<WeldJoint>(new WeldJoint(a, b, localAnchorA, localAnchorB)));
    WeldJoint* j = joints_.back().get();
    a->joints_.push_back(j);
    b->joints_.push_back(j);
    // Flagging makes the next contact pass drop a contact the two bodies already have, since a new
    // weld keeps them from colliding.
    a->FlagForFiltering();
    b->FlagForFiltering();
    return j;
}

void World::RemoveJoint(WeldJoint* joint) {
    const auto it = std::find_if(joints_.begin(), joints_.end(),
                                 [joint](const std::unique_ptr<WeldJoint>& j) { return j.get() == joint; });
    // The pointer is only compared up to here, so null or a joint that is already gone is ignored.
    if (it == joints_.end()) return;
    for (Body* body : {joint->a_, joint->b_}) {
        std::erase(body->joints_, joint);
        body->FlagForFiltering();
    }
    // Destroys the joint, so both bodies must have dropped their pointers first.
    joints_.erase(it);
}

std::vector<Contact*> World::ContactList() const {
    std::vector<Contact*> list;
    ForEachContactRun([&list](const std::vector<Contact*>& run, size_t from) {
        for (size_t i = from; i < run.size(); ++i)
            if (!run[i]->dead_) list.push_back(run[i]);
    });
    return list;
}

std::vector<Body*> World::Bodies() const {
    std::vector<Body*> list;
    list.reserve(bodyCount_);
    for (const auto& b : bodies_) {
        if (b) list.push_back(b.get());
    }
    return list;
}

WorldStatistics World::Statistics() const {
    WorldStatistics s;
    s.bodies = bodyCount_;
    s.fixtures = broadPhase_.ProxyCount();
    for (const Contact* c : ContactList()) {
        ++s.contacts;
        if (c->touching_) ++s.touching;
    }
    s.joints = joints_.size();
    // Pairs are those of the latest contact pass, while the other numbers are current.
    s.pairs = pairs_.size();
    return s;
}

uint64_t World::StateHash() const {
    // While the world is locked its state may be half changed, so the hash is computed afresh and
    // not kept.
    if (lock_ != 0) return WalkedStateHash();
    // The kept value holds only as long as writes_ has not moved since it was taken.
    if (kept_ && keptAt_ == writes_) return keptHash_;
    keptHash_ = WalkedStateHash();
    keptAt_ = writes_;
    kept_ = true;
    return keptHash_;
}

uint64_t World::WalkedStateHash() const {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    // A hash after a sleep finds the bodies and contacts in memory: each one's lines are asked
    // for a few places ahead, so that several are on their way at once.
    constexpr size_t kAhead = 8;
    Hasher h;
    const size_t bodies = bodies_.size();
    for (size_t i = 0; i < bodies; ++i) {
        if (i + kAhead < bodies) statemix::PrefetchLines<0, offsetof(Body, world_)>(bodies_[i + kAhead].get());
        const Body* b = bodies_[i].get();
        // Empty slots add nothing, so the hash is the same before and after Flush.
        if (!b) continue;
        h.Add(static_cast<uint64_t>(b->id_));
        h.Add(b->pose_.p.x);
        h.Add(b->pose_.p.y);
        h.Add(b->angle_);
        h.Add(b->velocity_.x);
        h.Add(b->velocity_.y);
        h.Add(b->angularVelocity_);
    }
    // The live contacts in ContactList's order, without making the list.
    ForEachContactRun([&h](const std::vector<Contact*>& list, size_t from) {
        const size_t n = list.size();
        for (size_t i = from; i < n; ++i) {
            if (i + kAhead < n) statemix::PrefetchLines<0, sizeof(Contact*) * 2 + 2>(list[i + kAhead]);
            // Four places ahead the contact itself should have arrived, so its fixtures can be
            // followed to fetch their keys. This affects speed only, never the value.
            if (i + kAhead / 2 < n) {
                const Contact* soon = list[i + kAhead / 2];
                statemix::PrefetchLines<offsetof(Fixture, key_), offsetof(Fixture, key_) + sizeof(uint64_t)>(soon->a_);
                statemix::PrefetchLines<offsetof(Fixture, key_), offsetof(Fixture, key_) + sizeof(uint64_t)>(soon->b_);
            }
            const Contact* c = list[i];
            if (c->dead_) continue;
            // Fixture keys identify the pair where pointers would differ from run to run.
            h.Add(c->a_->key_);
            h.Add(c->b_->key_);
            h.Add(static_cast<uint64_t>(c->touching_ ? 1 : 0));
        }
    });
    return h.Value();
#pragma GCC diagnostic pop
}

}  // namespace naval::physics
