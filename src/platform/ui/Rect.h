/*
 * A plain rectangle value whose edges, corners and centre are computed from position and size on
 * each call, so nothing can fall out of step.
 */
#pragma once

#include "platform/engine/Vector2.h"

namespace naval {

// An axis-aligned rectangle: position of its lower-left corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    friend constexpr bool operator==(const Rect&, const Rect&) = default;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Left and lower edges count as inside, right and upper ones do not: {0, 0, 10, 10} contains
    // (0, 0) but not (10, 5).
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    // MinMax(2, 3, 10, 8) gives width 8 and height 5. Corners are not reordered, so x1 below x0
    // gives a negative width.
    static constexpr Rect MinMax(float x0, float y0, float x1, float y1) {
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace naval
