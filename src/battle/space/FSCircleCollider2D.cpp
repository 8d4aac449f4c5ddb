/*
 * Keeps a stored radius and, while the engine switch is on, carries changes over to the body's
 * circle.
 */
#include "battle/space/FSCircleCollider2D.h"

#include "platform/physics/Fixture.h"

namespace naval {

FInt FSCircleCollider2D::radius() const {
    const physics::Fixture* f = FirstFixture();
    if (SwitchOn() && f != nullptr && f->GetShape().Type() == physics::ShapeType::Circle)
        return f->GetShape().Radius();
    return _radius;
}

void FSCircleCollider2D::SetRadius(FInt value) {
    _radius = value;
    physics::Fixture* f = FirstFixture();
    if (!SwitchOn() || f == nullptr || f->GetShape().Type() != physics::ShapeType::Circle) return;
    // An unchanged radius leaves the fixture's shape alone.
    if (f->GetShape().Radius() != _radius) f->SetShape(physics::Shape::Circle(_radius));
}

std::optional<physics::Shape> FSCircleCollider2D::CreateShape() {
    // While there is no fixture, radius() yields the stored value, so the first circle is built
    // from that.
    return physics::Shape::Circle(radius(), Vector2d::zeroVector, FInt::One);
}

}  // namespace naval
