/*
 * Keeps an outline and turns it into scaled convex shapes when the collider's shapes are created.
 */
#include "battle/space/FSPolygonCollider2D.h"

#include "platform/physics/ConvexDecomposer.h"

namespace naval {

void FSPolygonCollider2D::SetPoints(std::vector<Vector2d> value) {
    if (IsBodyInitialized()) return;
    _points = std::move(value);
}

std::vector<physics::Shape> FSPolygonCollider2D::CreateShapes() {
    std::vector<physics::Shape> shapes;
    if (_points.empty()) return shapes;
    std::vector<Vector2d> outline;
    outline.reserve(_points.size());
    for (const Vector2d& p : _points) outline.push_back(Vector2d::Scale(p, lossyScale()));
    for (const auto& piece : physics::ConvexDecomposer::Decompose(outline)) {
        physics::Shape s;
        // A piece that cannot form a polygon is dropped, so there can be fewer shapes than pieces.
        if (physics::Shape::Polygon(piece, s)) shapes.push_back(s);
    }
    return shapes;
}

}  // namespace naval
