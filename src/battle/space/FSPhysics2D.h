#pragma once

// Area and ray queries over the current battle's world. An overlap query
// places a static sensor with the query shape, reads what it overlaps when it
// is removed again at once, and reports the colliders of those bodies' scene
// objects: the first one, or all (nothing rather than an empty list).

#include <cstdint>
#include <optional>
#include <vector>

#include "battle/space/FSRaycastHit2D.h"
#include "math/FInt.h"
#include "math/Vector2d.h"
#include "platform/physics/Body.h"
#include "platform/physics/Shape.h"

namespace naval {

class FSCollider2D;

class FSPhysics2D {
  public:
    // The float 0.001, converted.
    static constexpr FInt POINT_RADIUS = FInt::FromRaw(4294967);

    enum class FSCapsuleDirection2D { VERTICAL = 0, HORIZONTAL = 1 };

    using Colliders = std::optional<std::vector<FSCollider2D*>>;
    using Hits = std::optional<std::vector<FSRaycastHit2D>>;

    // A layer mask bit n admits bodies whose scene object is on engine layer n.
    static FSCollider2D* OverlapCircle(Vector2d point, FInt radius, int32_t layerMask);
    static Colliders OverlapCircleAll(Vector2d point, FInt radius, int32_t layerMask);
    static FSCollider2D* OverlapArea(Vector2d pointA, Vector2d pointB, int32_t layerMask);
    static Colliders OverlapAreaAll(Vector2d pointA, Vector2d pointB, int32_t layerMask);
    static FSCollider2D* OverlapPoint(Vector2d point, int32_t layerMask);
    static Colliders OverlapPointAll(Vector2d point, int32_t layerMask);
    // Angles in degrees.
    static FSCollider2D* OverlapBox(Vector2d point, Vector2d size, FInt angle, int32_t layerMask);
    static Colliders OverlapBoxAll(Vector2d point, Vector2d size, FInt angle, int32_t layerMask);
    static FSCollider2D* OverlapCapsule(Vector2d point, Vector2d size, FSCapsuleDirection2D direction,
                                        FInt angle, int32_t layerMask);
    static Colliders OverlapCapsuleAll(Vector2d point, Vector2d size, FSCapsuleDirection2D direction,
                                       FInt angle, int32_t layerMask);
    // The capsule a circle sweeps from origin along direction over distance.
    static std::optional<FSRaycastHit2D> CircleCast(Vector2d origin, FInt radius, Vector2d direction,
                                                    FInt distance, int32_t layerMask);
    static Hits CircleCastAll(Vector2d origin, FInt radius, Vector2d direction, FInt distance,
                              int32_t layerMask);
    // No layer mask: the manager's ray casts.
    static std::optional<FSRaycastHit2D> Raycast(Vector2d origin, Vector2d direction, FInt distance);
    static Hits RaycastAll(Vector2d origin, Vector2d direction, FInt distance);

  private:
    static Colliders Overlap(const std::optional<physics::Shape>& shape, Vector2d position,
                             physics::QueryMode mode, int32_t layerMask);
    static Colliders OverlapCircle(Vector2d point, FInt radius, physics::QueryMode mode, int32_t layerMask);
    static Colliders OverlapArea(Vector2d a, Vector2d b, physics::QueryMode mode, int32_t layerMask);
    static Colliders OverlapBox(Vector2d point, Vector2d size, FInt angle, physics::QueryMode mode,
                                int32_t layerMask);
    static Colliders OverlapCapsule(Vector2d point, Vector2d size, FSCapsuleDirection2D direction, FInt angle,
                                    physics::QueryMode mode, int32_t layerMask);
    static Colliders CircleCast(Vector2d origin, FInt radius, Vector2d direction, FInt distance,
                                physics::QueryMode mode, int32_t layerMask);
};

}  // namespace naval
