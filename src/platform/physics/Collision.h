#pragma once

// Narrow phase: whether two placed shapes overlap, and where they touch.
// Shapes touch only when they overlap by more than nothing: a point exactly
// on a circle's rim is outside it, as in the battle's own distance test.

#include <cstdint>

#include "math/FInt.h"
#include "math/Vector2d.h"
#include "platform/physics/Pose.h"
#include "platform/physics/Shape.h"

namespace naval::physics {

struct ManifoldPoint {
    Vector2d point;   // world, between the two surfaces
    FInt separation;  // negative: depth of overlap
    FInt normalImpulse;
    FInt tangentImpulse;
    uint32_t id = 0;  // the features that make the point, for warm starting
};

struct Manifold {
    Vector2d normal;  // world, from shape A towards shape B
    int pointCount = 0;
    ManifoldPoint points[2];
};

class Collision {
public:
    static bool TestOverlap(const Shape& a, const Pose& poseA, const Shape& b, const Pose& poseB);
    // Fills normal, points and separations; impulses are left at zero.
    static void Collide(const Shape& a, const Pose& poseA, const Shape& b, const Pose& poseB, Manifold& m);

    static void CollideCircles(const Shape& a, const Pose& poseA, const Shape& b, const Pose& poseB,
                               Manifold& m);
    static void CollidePolygonAndCircle(const Shape& polygon, const Pose& poseA, const Shape& circle,
                                        const Pose& poseB, Manifold& m);
    static void CollidePolygons(const Shape& a, const Pose& poseA, const Shape& b, const Pose& poseB,
                                Manifold& m);
};

}  // namespace naval::physics
