/*
 * Swaps a fixture's shape or sensor flag; a new shape refreshes bounds, then the body's mass.
 */
#include "platform/physics/Fixture.h"

#include "platform/physics/Body.h"

namespace naval::physics {

void Fixture::SetShape(const Shape& shape) {
    shape_ = shape;
    Synchronize(body_->GetPose());
    body_->UpdateMass();
}

void Fixture::SetSensor(bool sensor) {
    sensor_ = sensor;
}

}  // namespace naval::physics
