#include "battle/space/SpaceStateHash.h"

#include "battle/common/StateHasher.h"
#include "battle/space/BodyBehaviour.h"
#include "battle/space/FSCollider2D.h"
#include "battle/space/Physics2DWorldManager.h"
#include "battle/space/TRoleMirrorMgr.h"
#include "battle/space/TriggerManager.h"
#include "math/StateMix.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Body.h"

namespace naval {

namespace {

uint64_t Raw(FInt v) {
    return static_cast<uint64_t>(v.RawValue());
}

uint64_t BodyId(const BodyBehaviour* b) {
    const FSCollider2D* c = b->fsCollider2D();
    return c && c->CurrentBody() ? c->CurrentBody()->Id() : UINT64_MAX;
}

}  // namespace

static_assert(SpaceStateHash::Seed == statemix::Seed);

// The values of the space in order, into `w`: a statemix::Mix with the kept forms (the world's
// kept hash, each body's kept terms), or a hasher with every value walked afresh.
template <bool Kept, class Sink>
void SpaceStateHash::Walk(Sink& w) {
    const Physics2DWorldManager* m = Physics2DWorldManager::instance;
    w.Add(uint64_t{m == nullptr ? 0u : (m->UseVantrelPhysicsEngine() ? 2u : 1u)});
    if (m != nullptr && m->GetWorld() != nullptr) {
        const physics::World* world = m->GetWorld();
        w.Add(Kept ? world->StateHash() : world->WalkedStateHash());
        m->ForEachScenodeBody(
            [&w](uint32_t id, const GameObject*, const BodyBehaviour* b, [[maybe_unused]] KeptTerms& kept) {
                if (b == nullptr) {
                    w.Add(uint64_t{id});
                    w.Add(uint64_t{0});
                    return;
                }
                Vector2d p;
                FInt degrees;
                b->ReadPose(p, degrees);
                const Vector2d v = b->Velocity();
                const int64_t radius = b->Radius.RawValue();
                const int32_t triggerCount = b->TriggerCount;
                const int32_t layer = static_cast<int32_t>(b->Layer);
                const bool isTrigger = b->IsTrigger;
                if constexpr (!Kept) {
                    w.Add(uint64_t{id});
                    for (const FInt f : {p.x, p.y, degrees, v.x, v.y}) w.Add(Raw(f));
                    w.Add(static_cast<uint64_t>(radius));
                    w.Add(static_cast<uint64_t>(triggerCount));
                    w.Add(static_cast<uint64_t>(layer));
                    w.Add(uint64_t{isTrigger ? 1u : 0u});
                    return;
                } else {
                    // The id and the last four values add the terms kept of them while they and their
                    // place are the same; the pose and the velocity are mixed at their places, or
                    // at rest add the terms kept of the pose and the velocity's zeros.
                    const uint64_t from = w.key_;
                    const uint64_t counts = uint64_t{static_cast<uint32_t>(triggerCount)} |
                                            uint64_t{static_cast<uint32_t>(layer)} << 32;
                    const uint64_t idFlags = uint64_t{id} | uint64_t{isTrigger} << 32 | uint64_t{1} << 33;
                    if (kept.from != from || kept.radius != radius || kept.counts != counts ||
                        kept.idFlags != idFlags) [[unlikely]] {
                        statemix::Mix k{from, 0};
                        k.Add(id);
                        k.key_ += 5 * statemix::Step;
                        k.Add(static_cast<uint64_t>(radius));
                        k.Add(static_cast<uint64_t>(triggerCount));
                        k.Add(static_cast<uint64_t>(layer));
                        k.Add(isTrigger ? 1 : 0);
                        kept.from = from;
                        kept.sum = k.sum_;
                        kept.radius = radius;
                        kept.counts = counts;
                        kept.idFlags = idFlags;
                    }
                    w.key_ = from + statemix::Step;
                    if (v.x == FInt::Zero && v.y == FInt::Zero)
                        kept.still.AddTo(w, {Raw(p.x), Raw(p.y), Raw(degrees)});
                    else
                        for (const FInt f : {p.x, p.y, degrees, v.x, v.y}) w.Add(Raw(f));
                    w.key_ += 4 * statemix::Step;
                    w.sum_ += kept.sum;
                }
            });
    }
    if (const TriggerManager* t = TriggerManager::CurrentInstance()) {
        w.Add(uint64_t{t->TriggerCount()});
        t->ForEachTrigger([&w](const BodyBehaviour* b) {
            w.Add(BodyId(b));
            w.Add(static_cast<uint64_t>(b->TriggerCount));
        });
    }
    // The mirror space's movable bodies; a space without any (every battle but the
    // tutorial) adds nothing, so those battles hash as they always did.
    const TRoleMirrorMgr* mirror = TRoleMirrorMgr::CurrentInstance();
    const MapWalls* walls = mirror != nullptr ? mirror->Walls() : nullptr;
    if (walls != nullptr && !walls->Bodies().empty()) {
        w.Add(uint64_t{walls->Bodies().size()});
        for (const auto& [key, body] : walls->Bodies()) {
            w.Add(static_cast<uint64_t>(key));
            w.Add(uint64_t{body.placed.layer});
            w.Add(Raw(body.at.x));
            w.Add(Raw(body.at.y));
            w.Add(uint64_t{body.outline.size()});
            for (const Vector2d& c : body.outline) {
                w.Add(Raw(c.x));
                w.Add(Raw(c.y));
            }
        }
    }
}

uint64_t SpaceStateHash::Compute() {
    statemix::Mix w;
    Walk<true>(w);
    return w.Value();
}

void SpaceStateHash::AddFresh(StateHasher& h) {
    Walk<false>(h);
}

}  // namespace naval
