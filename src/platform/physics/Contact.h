#pragma once

// A pair of fixtures whose bounds overlap and that the filters let touch. It
// lives while the bounds overlap; IsTouching says whether the shapes do.

#include <cstdint>

#include "platform/physics/Collision.h"
#include "platform/physics/Fixture.h"

namespace naval::physics {

class Contact {
public:
    // Fixture A has the lower key (body id, then fixture index).
    Fixture* FixtureA() const { return a_; }
    Fixture* FixtureB() const { return b_; }
    bool IsTouching() const { return touching_; }
    bool IsSensor() const { return a_->IsSensor() || b_->IsSensor(); }
    // Empty for sensor contacts, which only test for overlap.
    const Manifold& GetManifold() const { return manifold_; }

private:
    friend class World;
    friend class ContactSolver;

    Contact() = default;

    Fixture* a_ = nullptr;
    Fixture* b_ = nullptr;
    bool touching_ = false;
    bool dead_ = false;
    Manifold manifold_;
};

}  // namespace naval::physics
