#pragma once

// Outline builders for polygon shapes. Outlines are counter-clockwise in the
// body's own coordinates.

#include <vector>

#include "math/FInt.h"
#include "math/Vector2d.h"

namespace naval::physics {

class PolygonTools {
public:
    // Axis-aligned rectangle of half-extents (hx, hy) centred on the origin.
    static std::vector<Vector2d> Rectangle(FInt hx, FInt hy);
    // The same rectangle turned by angle (radians) about its centre, then moved to center.
    static std::vector<Vector2d> Rectangle(FInt hx, FInt hy, Vector2d center, FInt angle);
    // Capsule of the given total length along the y axis, centred on the origin,
    // with half-circle caps of capRadius drawn with edgesPerCap edges each. A
    // cap radius of half the length or more leaves no straight part (a round
    // polygon); edgesPerCap below 1 is taken as 1.
    static std::vector<Vector2d> Capsule(FInt length, FInt capRadius, int edgesPerCap);
    // Turns every point by angle (radians) about the origin.
    static void Rotate(std::vector<Vector2d>& points, FInt angle);
    // Twice the signed area: positive for a counter-clockwise outline.
    static FInt SignedArea2(const std::vector<Vector2d>& points);
};

}  // namespace naval::physics
