/*
 * Answers overlap and sweep queries by building a shape and letting the physics world report what
 * it touches. The public calls choose between first and all, the private overloads of the same
 * names build the shape around its own centre, and Overlap places it and maps the bodies found
 * back to colliders. A circle cast is reduced to a capsule overlap. Ray casts skip this path and
 * go straight to the world manager. Overlap adds and removes a body in the live world, so a query
 * is not a pure read.
 */
#include "battle/space/FSPhysics2D.h"

#include "battle/space/FSCollider2D.h"
#include "battle/space/Physics2DWorldManager.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/PolygonTools.h"
#include "platform/physics/World.h"

namespace naval {

namespace {

// Edge count for the capsule's round ends. The capsule is queried as a polygon, so its ends are
// approximate.
constexpr int kCapEdges = 8;

// Gives nullopt when the points cannot form a polygon, which Overlap then reports as nothing
// found.
std::optional<physics::Shape> PolygonOf(const std::vector<Vector2d>& points) {
    physics::Shape s;
    if (!physics::Shape::Polygon(points, s)) return std::nullopt;
    return s;
}

// Calling front() needs no size check because Overlap returns nullopt instead of an empty list.
FSCollider2D* First(const FSPhysics2D::Colliders& found) {
    return found ? found->front() : nullptr;
}

}  // namespace

FSPhysics2D::Colliders FSPhysics2D::Overlap(const std::optional<physics::Shape>& shape, Vector2d position,
                                            physics::QueryMode mode, int32_t layerMask) {
    Physics2DWorldManager* m = Physics2DWorldManager::instance;
    physics::World* world = m ? m->GetWorld() : nullptr;
    // Checked before the query body is created, so leaving here has nothing to clean up.
    if (world == nullptr || !shape) return std::nullopt;
    physics::Body* query = world->CreateBody(physics::BodyType::Static);
    query->CreateFixture(*shape);
    query->SetSensor(true);
    query->SetCollidesWith(physics::Body::AllCategories);
    // The mode and the layer mask travel with the body, so the filtering by layer happens in the
    // physics engine and not in the loop below.
    query->SetQuery(mode, layerMask);
    query->SetPosition(position);
    // The query body never had a map entry, so its removal is ignored there.
    const std::vector<physics::Body*> found = world->RemoveBody(query);
    std::vector<FSCollider2D*> out;
    // Bodies without a scene object or collider are skipped. In First mode the loop therefore goes
    // on until one collider is found: if the first body has none and the second has one, the
    // second is returned.
    for (physics::Body* b : found) {
        GameObject* go = m->GetScenode(b);
        if (FSCollider2D* c = go ? go->GetComponent<FSCollider2D>() : nullptr) out.push_back(c);
        if (mode == physics::QueryMode::First && !out.empty()) break;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

FSPhysics2D::Colliders FSPhysics2D::OverlapCircle(Vector2d point, FInt radius, physics::QueryMode mode,
                                                  int32_t layerMask) {
    return Overlap(physics::Shape::Circle(radius), point, mode, layerMask);
}

FSPhysics2D::Colliders FSPhysics2D::OverlapArea(Vector2d a, Vector2d b, physics::QueryMode mode,
                                                int32_t layerMask) {
    // The shape is built around the midpoint because Overlap moves it there. Corners (0, -1) and
    // (2, 1) give c = (1, 0) and points from (-1, -1) to (1, 1).
    const Vector2d c{(a.x + b.x) * FInt::Half, (a.y + b.y) * FInt::Half};
    const std::vector<Vector2d> points{Vector2d(a.x, a.y) - c, Vector2d(b.x, a.y) - c, Vector2d(b.x, b.y) - c,
                                       Vector2d(a.x, b.y) - c};
    return Overlap(PolygonOf(points), c, mode, layerMask);
}

FSPhysics2D::Colliders FSPhysics2D::OverlapBox(Vector2d point, Vector2d size, FInt angle,
                                               physics::QueryMode mode, int32_t layerMask) {
    // Rectangle takes half extents and radians, so a 4 by 2 box at 90 degrees is passed as 2, 1
    // and minus half pi. The sign makes positive angles turn the opposite way to Rectangle's own,
    // as in OverlapCapsule.
    const auto points = physics::PolygonTools::Rectangle(size.x * FInt::Half, size.y * FInt::Half,
                                                         Vector2d::zeroVector, -(angle * FInt::Deg2Rad));
    return Overlap(PolygonOf(points), point, mode, layerMask);
}

FSPhysics2D::Colliders FSPhysics2D::OverlapCapsule(Vector2d point, Vector2d size,
                                                   FSCapsuleDirection2D direction, FInt angle,
                                                   physics::QueryMode mode, int32_t layerMask) {
    const bool horizontal = direction == FSCapsuleDirection2D::HORIZONTAL;
    const FInt length = horizontal ? size.x : size.y;
    const FInt capRadius = (horizontal ? size.y : size.x) * FInt::Half;
    // The capsule is built upright, so a horizontal one gets an extra quarter turn. Size (6, 1)
    // lying flat has length 6, radius 0.5 and, at angle 0, a turn of 90.
    const FInt turn = horizontal ? angle + FInt(90) : angle;
    auto points = physics::PolygonTools::Capsule(length, capRadius, kCapEdges);
    physics::PolygonTools::Rotate(points, -(turn * FInt::Deg2Rad));
    return Overlap(PolygonOf(points), point, mode, layerMask);
}

FSPhysics2D::Colliders FSPhysics2D::CircleCast(Vector2d origin, FInt radius, Vector2d direction,
                                               FInt distance, physics::QueryMode mode, int32_t layerMask) {
    const Vector2d dir = Vector2d::Normalize(direction);
    // The capsule's centre is halfway along the sweep, and its length is the distance plus one
    // radius at each end. From (0, 8) with direction (0, -1), distance 4 and radius 1, the centre
    // is (0, 6) and the size (6, 2).
    const Vector2d center = origin + dir * distance * FInt::Half;
    const Vector2d size{distance + FInt(2) * radius, FInt(2) * radius};
    // Angle carries no sign, so directions pointing down are told apart by dir.y. For (0, -1) it
    // gives 90, which becomes -90.
    FInt angle = Vector2d::Angle(dir, Vector2d::rightVector);
    if (dir.y < FInt::Zero) angle = -angle;
    // Negated because OverlapCapsule negates the angle again when it rotates the points.
    return OverlapCapsule(center, size, FSCapsuleDirection2D::HORIZONTAL, -angle, mode, layerMask);
}

// The public overloads differ from the private ones only by the missing mode argument, so passing
// a QueryMode is what selects the private version.
FSCollider2D* FSPhysics2D::OverlapCircle(Vector2d point, FInt radius, int32_t layerMask) {
    return First(OverlapCircle(point, radius, physics::QueryMode::First, layerMask));
}
FSPhysics2D::Colliders FSPhysics2D::OverlapCircleAll(Vector2d point, FInt radius, int32_t layerMask) {
    return OverlapCircle(point, radius, physics::QueryMode::All, layerMask);
}
FSCollider2D* FSPhysics2D::OverlapArea(Vector2d pointA, Vector2d pointB, int32_t layerMask) {
    return First(OverlapArea(pointA, pointB, physics::QueryMode::First, layerMask));
}
FSPhysics2D::Colliders FSPhysics2D::OverlapAreaAll(Vector2d pointA, Vector2d pointB, int32_t layerMask) {
    return OverlapArea(pointA, pointB, physics::QueryMode::All, layerMask);
}
// A point is queried as a tiny circle, so a body within POINT_RADIUS of the point also counts.
FSCollider2D* FSPhysics2D::OverlapPoint(Vector2d point, int32_t layerMask) {
    return First(OverlapCircle(point, POINT_RADIUS, physics::QueryMode::First, layerMask));
}
FSPhysics2D::Colliders FSPhysics2D::OverlapPointAll(Vector2d point, int32_t layerMask) {
    return OverlapCircle(point, POINT_RADIUS, physics::QueryMode::All, layerMask);
}
FSCollider2D* FSPhysics2D::OverlapBox(Vector2d point, Vector2d size, FInt angle, int32_t layerMask) {
    return First(OverlapBox(point, size, angle, physics::QueryMode::First, layerMask));
}
FSPhysics2D::Colliders FSPhysics2D::OverlapBoxAll(Vector2d point, Vector2d size, FInt angle,
                                                  int32_t layerMask) {
    return OverlapBox(point, size, angle, physics::QueryMode::All, layerMask);
}
FSCollider2D* FSPhysics2D::OverlapCapsule(Vector2d point, Vector2d size, FSCapsuleDirection2D direction,
                                          FInt angle, int32_t layerMask) {
    return First(OverlapCapsule(point, size, direction, angle, physics::QueryMode::First, layerMask));
}
FSPhysics2D::Colliders FSPhysics2D::OverlapCapsuleAll(Vector2d point, Vector2d size,
                                                      FSCapsuleDirection2D direction, FInt angle,
                                                      int32_t layerMask) {
    return OverlapCapsule(point, size, direction, angle, physics::QueryMode::All, layerMask);
}

std::optional<FSRaycastHit2D> FSPhysics2D::CircleCast(Vector2d origin, FInt radius, Vector2d direction,
                                                      FInt distance, int32_t layerMask) {
    const Colliders found =
        CircleCast(origin, radius, direction, distance, physics::QueryMode::First, layerMask);
    if (!found) return std::nullopt;
    // This is the first collider Overlap yielded. Nothing here orders the results by distance from
    // the origin.
    return FSRaycastHit2D(found->front());
}

FSPhysics2D::Hits FSPhysics2D::CircleCastAll(Vector2d origin, FInt radius, Vector2d direction, FInt distance,
                                             int32_t layerMask) {
    const Colliders found =
        CircleCast(origin, radius, direction, distance, physics::QueryMode::All, layerMask);
    if (!found) return std::nullopt;
    std::vector<FSRaycastHit2D> hits;
    // Hits keep the order of the colliders, and the list is never empty.
    for (FSCollider2D* c : *found) hits.emplace_back(c);
    return hits;
}

std::optional<FSRaycastHit2D> FSPhysics2D::Raycast(Vector2d origin, Vector2d direction, FInt distance) {
    Physics2DWorldManager* m = Physics2DWorldManager::instance;
    // Without a manager the answer is the same as for a ray that hits nothing.
    return m ? m->Raycast(origin, direction, distance) : std::nullopt;
}

FSPhysics2D::Hits FSPhysics2D::RaycastAll(Vector2d origin, Vector2d direction, FInt distance) {
    Physics2DWorldManager* m = Physics2DWorldManager::instance;
    return m ? m->RaycastAll(origin, direction, distance) : std::nullopt;
}

}  // namespace naval
