#pragma once

// Sequential impulses over the touching solid contacts of one step: normal
// impulses kept non-negative, friction within the friction cone, restitution
// above a speed threshold and a small push-out for overlap (Baumgarte).
// Impulses carry over between steps (warm starting) by contact feature.

#include <vector>

#include "math/FInt.h"
#include "math/Vector2d.h"

namespace naval::physics {

class Contact;
class Body;

class ContactSolver {
public:
    ContactSolver(const std::vector<Contact*>& contacts, FInt dt);
    void WarmStart();
    void SolveVelocities();
    // Writes the accumulated impulses back for the next step's warm start.
    void StoreImpulses();

private:
    struct Point {
        Vector2d rA, rB;
        FInt normalMass, tangentMass;
        FInt velocityBias;
        FInt normalImpulse, tangentImpulse;
    };
    struct Constraint {
        Contact* contact;
        Body* a;
        Body* b;
        Vector2d normal;
        FInt friction;
        int count;
        Point points[2];
    };

    std::vector<Constraint> constraints_;
};

}  // namespace naval::physics
