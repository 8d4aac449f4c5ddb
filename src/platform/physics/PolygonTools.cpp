#include "platform/physics/PolygonTools.h"

#include "platform/physics/Pose.h"

namespace naval::physics {

std::vector<Vector2d> PolygonTools::Rectangle(FInt hx, FInt hy) {
    return {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
}

std::vector<Vector2d> PolygonTools::Rectangle(FInt hx, FInt hy, Vector2d center, FInt angle) {
    std::vector<Vector2d> points = Rectangle(hx, hy);
    const Rot q = Rot::FromAngle(angle);
    for (Vector2d& p : points) p = q.Apply(p) + center;
    return points;
}

std::vector<Vector2d> PolygonTools::Capsule(FInt length, FInt capRadius, int edgesPerCap) {
    if (edgesPerCap < 1) edgesPerCap = 1;
    if (capRadius < FInt::Zero) capRadius = FInt::Zero;
    FInt straight = length * FInt::Half - capRadius;  // half the straight part
    if (straight < FInt::Zero) straight = FInt::Zero;
    std::vector<Vector2d> points;
    points.reserve(2 * (edgesPerCap + 1));
    const FInt step = FInt::Pi / FInt(edgesPerCap);
    // Top cap from +x over +y to -x, then the bottom cap from -x over -y to +x.
    for (int i = 0; i <= edgesPerCap; ++i) {
        const FInt a = step * FInt(i);
        points.push_back({capRadius * FInt::Cos(a), straight + capRadius * FInt::Sin(a)});
    }
    for (int i = 0; i <= edgesPerCap; ++i) {
        const FInt a = FInt::Pi + step * FInt(i);
        points.push_back({capRadius * FInt::Cos(a), -straight + capRadius * FInt::Sin(a)});
    }
    if (straight == FInt::Zero) {
        // The cap ends meet: drop the doubled points at (-r, 0) and (r, 0).
        points.erase(points.begin() + edgesPerCap + 1);
        points.pop_back();
    }
    return points;
}

void PolygonTools::Rotate(std::vector<Vector2d>& points, FInt angle) {
    const Rot q = Rot::FromAngle(angle);
    for (Vector2d& p : points) p = q.Apply(p);
}

FInt PolygonTools::SignedArea2(const std::vector<Vector2d>& points) {
    FInt area;
    for (size_t i = 0, n = points.size(); i < n; ++i) area += Cross(points[i], points[(i + 1) % n]);
    return area;
}

}  // namespace naval::physics
