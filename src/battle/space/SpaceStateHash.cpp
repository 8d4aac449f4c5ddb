#include "battle/space/SpaceStateHash.h"

#include "battle/space/BodyBehaviour.h"
#include "battle/space/FSCollider2D.h"
#include "battle/space/Physics2DWorldManager.h"
#include "battle/space/TRoleMirrorMgr.h"
#include "battle/space/TriggerManager.h"
#include "math/Fnv1a.h"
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

uint64_t SpaceStateHash::Mix(uint64_t hash, uint64_t v) {
    return fnv1a::Mix(hash, v);
}

uint64_t SpaceStateHash::Compute() {
    uint64_t h = Seed;
    const Physics2DWorldManager* m = Physics2DWorldManager::instance;
    h = Mix(h, m == nullptr ? 0 : (m->UseVantrelPhysicsEngine() ? 2 : 1));
    if (m != nullptr && m->GetWorld() != nullptr) {
        h = Mix(h, m->GetWorld()->StateHash());
        for (const auto& [id, go] : m->Scenodes()) {
            h = Mix(h, id);
            const BodyBehaviour* b = go && !go->IsDestroyed() ? go->GetComponent<BodyBehaviour>() : nullptr;
            if (b == nullptr) {
                h = Mix(h, 0);
                continue;
            }
            const Vector2d p = b->Position();
            const Vector2d v = b->Velocity();
            for (const FInt f : {p.x, p.y, b->Angle(), v.x, v.y, b->Radius}) h = Mix(h, Raw(f));
            h = Mix(h, static_cast<uint64_t>(b->TriggerCount));
            h = Mix(h, static_cast<uint64_t>(b->Layer));
            h = Mix(h, b->IsTrigger ? 1 : 0);
        }
    }
    if (const TriggerManager* t = TriggerManager::CurrentInstance()) {
        const auto list = t->triggerList();
        h = Mix(h, list.size());
        for (const BodyBehaviour* b : list) {
            h = Mix(h, BodyId(b));
            h = Mix(h, static_cast<uint64_t>(b->TriggerCount));
        }
    }
    // The mirror space's movable bodies; a space without any (every battle but the
    // tutorial) adds nothing, so those battles hash as they always did.
    const TRoleMirrorMgr* mirror = TRoleMirrorMgr::CurrentInstance();
    const MapWalls* walls = mirror != nullptr ? mirror->Walls() : nullptr;
    if (walls != nullptr && !walls->Bodies().empty()) {
        h = Mix(h, walls->Bodies().size());
        for (const auto& [key, body] : walls->Bodies()) {
            h = Mix(h, static_cast<uint64_t>(key));
            h = Mix(h, body.placed.layer);
            h = Mix(h, Raw(body.at.x));
            h = Mix(h, Raw(body.at.y));
            h = Mix(h, body.outline.size());
            for (const Vector2d& c : body.outline) h = Mix(Mix(h, Raw(c.x)), Raw(c.y));
        }
    }
    return h;
}

}  // namespace naval
