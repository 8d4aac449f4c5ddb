/*
 * Builds the box's polygon from size and scale, and works the size back out of the polygon once a
 * body has one.
 */
#include "battle/space/FSBoxCollider2D.h"

#include "platform/physics/Fixture.h"
#include "platform/physics/PolygonTools.h"

namespace naval {

std::optional<physics::Shape> FSBoxCollider2D::Rectangle() const {
    const Vector2d s = lossyScale();
    physics::Shape out;
    if (!physics::Shape::Polygon(
            physics::PolygonTools::Rectangle(_size.x * s.x * FInt::Half, _size.y * s.y * FInt::Half), out))
        return std::nullopt;
    return out;
}

Vector2d FSBoxCollider2D::size() const {
    const physics::Fixture* f = FirstFixture();
    if (f == nullptr || f->GetShape().Type() != physics::ShapeType::Polygon) return _size;
    // Half extents are the largest absolute vertex coordinates. Size 4 at scale 2 puts vertices at
    // 4 and -4, read back as 2 * 4 / 2 = 4.
    FInt hx, hy;
    for (const Vector2d& v : f->GetShape().Vertices()) {
        hx = FSMath::Max(hx, FInt::Abs(v.x));
        hy = FSMath::Max(hy, FInt::Abs(v.y));
    }
    const Vector2d s = lossyScale();
    return {FInt(2) * hx / s.x, FInt(2) * hy / s.y};
}

void FSBoxCollider2D::SetSize(Vector2d value) {
    _size = value;
    physics::Fixture* f = FirstFixture();
    if (f == nullptr || f->GetShape().Type() != physics::ShapeType::Polygon) return;
    // When no polygon can be made, the fixture keeps its former shape although _size has changed.
    if (auto rect = Rectangle()) f->SetShape(*rect);
}

std::optional<physics::Shape> FSBoxCollider2D::CreateShape() {
    return Rectangle();
}

}  // namespace naval
