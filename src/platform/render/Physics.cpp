/*
 * Finds the nearest box a ray meets by moving the ray into each box's local space and clipping it
 * against the box's three pairs of faces. Colliders enter a shared list in OnEnable and leave it
 * in OnDisable or the destructor. Raycast walks that whole list on each call and narrows its reach
 * with every hit.
 */
#include "platform/render/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace naval {

namespace {

// The list holds bare pointers and owns nothing, so a collider has to leave it before its memory
// goes.
std::vector<BoxCollider*>& Registry() {
    static std::vector<BoxCollider*> r;
    return r;
}

float Axis(const Vector3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

// Entry distance along a local-space ray into an axis-aligned box, or a negative value for a miss.
float Slab(Vector3 o, Vector3 d, Vector3 lo, Vector3 hi) {
    // Starting at 0 makes a ray that begins inside the box hit at distance 0, while a box wholly
    // behind it ends with tmax below tmin and misses.
    float tmin = 0.0f;
    float tmax = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        const float oi = Axis(o, i);
        const float di = Axis(d, i);
        // A ray parallel to these faces would divide by almost zero, so only the origin's place
        // between them counts.
        if (std::fabs(di) < 1e-12f) {
            if (oi < Axis(lo, i) || oi > Axis(hi, i)) return -1.0f;
            continue;
        }
        float t1 = (Axis(lo, i) - oi) / di;
        float t2 = (Axis(hi, i) - oi) / di;
        // A negative direction meets the high face first; the swap keeps t1 as the entry.
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return -1.0f;
    }
    return tmin;
}

}  // namespace

BoxCollider::~BoxCollider() {
    std::erase(Registry(), this);
}

void BoxCollider::OnEnable() {
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void BoxCollider::OnDisable() {
    std::erase(Registry(), this);
}

void BoxCollider::RegisterType() {
    ComponentRegistry::Instance()
        .Register<BoxCollider>("BoxCollider")
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
}

Transform* RaycastHit::transform() const {
    return collider != nullptr ? collider->transform() : nullptr;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    hit = RaycastHit{};
    float best = maxDistance;
    for (BoxCollider* c : Registry()) {
        GameObject* go = c->gameObject();
        if (!c->enabled() || !go->activeInHierarchy()) continue;
        if ((layerMask & (1 << go->layer())) == 0) continue;
        // In the box's local space the distance parameter stays the world distance,
        // because the local direction is the image of the unit world direction.
        const Transform* t = c->transform();
        const Vector3 o = t->InverseTransformPoint(ray.origin);
        const Vector3 d = t->InverseTransformPoint(ray.origin + ray.direction) - o;
        const Vector3 half = c->size * 0.5f;
        const float dist = Slab(o, d, c->center - half, c->center + half);
        // An equal distance passes, so a box exactly at maxDistance is hit and the later of two
        // tied boxes wins.
        if (dist < 0.0f || dist > best) continue;
        best = dist;
        hit.collider = c;
        hit.distance = dist;
        hit.point = ray.GetPoint(dist);
    }
    return hit.collider != nullptr;
}

}  // namespace naval
