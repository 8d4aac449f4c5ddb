#include "battle/space/SpaceStateHash.h"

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

uint64_t SpaceStateHash::Mix(uint64_t hash, uint64_t v) {
    return statemix::Chain(hash, v);
}

uint64_t SpaceStateHash::Compute() {
    statemix::Mix w;
    const Physics2DWorldManager* m = Physics2DWorldManager::instance;
    w.Add(m == nullptr ? 0 : (m->UseVantrelPhysicsEngine() ? 2 : 1));
    if (m != nullptr && m->GetWorld() != nullptr) {
        w.Add(m->GetWorld()->StateHash());
        m->ForEachScenodeBody([&w](uint32_t id, const GameObject*, const BodyBehaviour* b) {
            w.Add(id);
            if (b == nullptr) {
                w.Add(0);
                return;
            }
            Vector2d p;
            FInt degrees;
            b->ReadPose(p, degrees);
            const Vector2d v = b->Velocity();
            for (const FInt f : {p.x, p.y, degrees, v.x, v.y, b->Radius}) w.Add(Raw(f));
            w.Add(static_cast<uint64_t>(b->TriggerCount));
            w.Add(static_cast<uint64_t>(b->Layer));
            w.Add(b->IsTrigger ? 1 : 0);
        });
    }
    if (const TriggerManager* t = TriggerManager::CurrentInstance()) {
        w.Add(t->TriggerCount());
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
        w.Add(walls->Bodies().size());
        for (const auto& [key, body] : walls->Bodies()) {
            w.Add(static_cast<uint64_t>(key));
            w.Add(body.placed.layer);
            w.Add(Raw(body.at.x));
            w.Add(Raw(body.at.y));
            w.Add(body.outline.size());
            for (const Vector2d& c : body.outline) {
                w.Add(Raw(c.x));
                w.Add(Raw(c.y));
            }
        }
    }
    return w.Value();
}

}  // namespace naval
