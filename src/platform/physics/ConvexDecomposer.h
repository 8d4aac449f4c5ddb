#pragma once

// Splits a simple outline into convex pieces with Bayazit's method: each
// reflex vertex is joined to the best vertex it can see (or, when none lies in
// its wedge, to a new point between the two nearest edge crossings) and both
// halves are split again.

#include <vector>

#include "math/Vector2d.h"

namespace naval::physics {

class ConvexDecomposer {
public:
    // The outline may run either way round; pieces are counter-clockwise and
    // together cover it. Repeated and collinear points are dropped first; an
    // outline with less than three corners left gives no piece.
    static std::vector<std::vector<Vector2d>> Decompose(const std::vector<Vector2d>& outline);
};

}  // namespace naval::physics
