#pragma once

#include <string>

namespace naval {

// Kind of a map cell.
enum class GridType : int {
    Null = -1,
    Walk = 0,
    NotWalk = 1,
    Grass = 2,
    Shoal = 3,
    TransferPoint = 4,
    MarchPath = 5,
    WildMonsterArea = 6,
    Fountain = 7,
    Tower = 8,
    Region = 9,
};

// A map cell: X along world x, Y along world z.
struct Point {
    int X = 0;
    int Y = 0;

    constexpr Point() = default;
    constexpr Point(int x, int y) : X(x), Y(y) {}
    friend constexpr bool operator==(const Point&, const Point&) = default;
    friend constexpr bool operator<(const Point& a, const Point& b) {
        return a.X != b.X ? a.X < b.X : a.Y < b.Y;
    }
    std::string ToString() const { return "(" + std::to_string(X) + ", " + std::to_string(Y) + ")"; }
};

}  // namespace naval
