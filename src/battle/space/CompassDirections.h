#pragma once

#include <array>

#include "battle/space/GridType.h"

namespace naval {

// Step directions of the grid path finder; north is decreasing Y.
enum class CompassDirections : int {
    NotSet = 0,
    North = 1,
    NorthEast = 2,
    East = 3,
    SouthEast = 4,
    South = 5,
    SouthWest = 6,
    West = 7,
    NorthWest = 8,
};

namespace CompassDirectionsHelper {
// The expansion order; part of the battle rules.
inline constexpr std::array<CompassDirections, 8> AllCompassDirections = {
    CompassDirections::East,      CompassDirections::West,      CompassDirections::South,
    CompassDirections::North,     CompassDirections::SouthEast, CompassDirections::SouthWest,
    CompassDirections::NorthEast, CompassDirections::NorthWest,
};
}  // namespace CompassDirectionsHelper

namespace GeometryHelper {
constexpr Point GetAdjacentPoint(Point p, CompassDirections d) {
    switch (d) {
        case CompassDirections::North:
            return {p.X, p.Y - 1};
        case CompassDirections::NorthEast:
            return {p.X + 1, p.Y - 1};
        case CompassDirections::East:
            return {p.X + 1, p.Y};
        case CompassDirections::SouthEast:
            return {p.X + 1, p.Y + 1};
        case CompassDirections::South:
            return {p.X, p.Y + 1};
        case CompassDirections::SouthWest:
            return {p.X - 1, p.Y + 1};
        case CompassDirections::West:
            return {p.X - 1, p.Y};
        case CompassDirections::NorthWest:
            return {p.X - 1, p.Y - 1};
        default:
            return p;
    }
}
constexpr bool IsDiagonal(CompassDirections d) {
    return d == CompassDirections::NorthEast || d == CompassDirections::SouthEast ||
           d == CompassDirections::SouthWest || d == CompassDirections::NorthWest;
}
}  // namespace GeometryHelper

// Step cost of a direction.
class ICostGetter {
  public:
    virtual ~ICostGetter() = default;
    virtual int GetCost(Point current, CompassDirections d) const = 0;
};

class SimpleCostGetter : public ICostGetter {
  public:
    int GetCost(Point, CompassDirections d) const override {
        if (d == CompassDirections::NotSet) return 0;
        const int v = static_cast<int>(d);
        if (v > 7) return 1414;
        return v % 2 == 0 ? 1414 : 1000;
    }
};

// The grid the search may enter.
struct IRectangle {
    int Xcout = 0;
    int Zcout = 0;
    constexpr bool Contains(Point p) const { return p.X >= 0 && p.X < Xcout && p.Y >= 0 && p.Y < Zcout; }
};

// Why a search ended.
enum class PlanStop {
    Found,
    SameCell,      // start equals the (possibly replaced) goal
    NoRoute,       // the reachable area holds no route to the goal
    LimitReached,  // the expansion limit ran out first: says nothing about reachability
};

}  // namespace naval
