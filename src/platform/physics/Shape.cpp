/*
 * Builds circles and convex polygons and works out their mass, bounds and ray hits in fixed point.
 * Polygon prepares the hull, outward normals and centroid once in body coordinates, and the later
 * queries combine them with a pose. The polygon branches count on the three or more
 * counter-clockwise vertices that Polygon insists on.
 */
#include "platform/physics/Shape.h"

#include <algorithm>

namespace naval::physics {

namespace {

// Sorting by x, then y puts equal points side by side, as std::unique needs, and gives the
// left-to-right order the hull chain needs.
bool PointLess(Vector2d a, Vector2d b) {
    return a.x != b.x ? a.x < b.x : a.y < b.y;
}

}  // namespace

Shape Shape::Circle(FInt radius, Vector2d center, FInt density) {
    Shape s;
    s.type_ = ShapeType::Circle;
    s.radius_ = radius < FInt::Zero ? FInt::Zero : radius;
    s.center_ = center;
    s.density_ = density;
    return s;
}

// Returns false, with out left untouched, when fewer than three distinct points remain or all lie
// on one line.
bool Shape::Polygon(std::span<const Vector2d> points, Shape& out, FInt density) {
    std::vector<Vector2d> sorted(points.begin(), points.end());
    std::sort(sorted.begin(), sorted.end(), PointLess);
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    if (sorted.size() < 3) return false;

    // Monotone chain; popping on "not a left turn" drops collinear points.
    std::vector<Vector2d> hull(2 * sorted.size());
    size_t k = 0;
    for (const Vector2d& p : sorted) {
        while (k >= 2 && Orient(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The upper chain runs back from the second-last point. lowerEnd keeps its pops from eating
    // into the finished lower chain.
    for (size_t i = sorted.size() - 1, lowerEnd = k + 1; i-- > 0;) {
        const Vector2d p = sorted[i];
        while (k >= lowerEnd && Orient(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The upper chain ends on the starting point again, so the last entry is dropped.
    hull.resize(k - 1);
    if (hull.size() < 3) return false;

    Shape s;
    s.type_ = ShapeType::Polygon;
    s.radius_ = FInt::Zero;
    s.density_ = density;
    s.vertices_ = std::move(hull);
    const size_t n = s.vertices_.size();
    s.normals_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector2d e = s.vertices_[(i + 1) % n] - s.vertices_[i];
        // Component by component: a division is exact where a reciprocal is not (axis edges give 0 and 1).
        const FInt length = Length(e);
        // For a counter-clockwise outline the right-hand side of an edge is outside: a bottom edge
        // (1, 0) gets the normal (0, -1).
        s.normals_[i] = Vector2d(e.y / length, -e.x / length);
    }
    // Centroid by triangles fanned from the first vertex.
    const Vector2d origin = s.vertices_[0];
    FInt area2;
    Vector2d weighted;
    for (size_t i = 1; i + 1 < n; ++i) {
        const Vector2d e1 = s.vertices_[i] - origin;
        const Vector2d e2 = s.vertices_[i + 1] - origin;
        const FInt d = Cross(e1, e2);
        area2 += d;
        weighted += (e1 + e2) * d;
    }
    const FInt divisor = area2 * FInt(3);
    // A tiny hull can pass the exact Orient tests and still have an FInt area that rounds to zero;
    // the first vertex then stands in and no division by zero occurs.
    s.center_ = area2 > FInt::Zero ? origin + Vector2d(weighted.x / divisor, weighted.y / divisor) : origin;
    out = std::move(s);
    return true;
}

MassData Shape::ComputeMass() const {
    if (type_ == ShapeType::Circle) {
        const FInt rr = radius_ * radius_;
        const FInt mass = density_ * FInt::Pi * rr;
        // The parallel axis theorem moves the inertia to the body origin: radius 1 at (2, 0) gives
        // mass * (0.5 + 4).
        return {mass, mass * (rr * FInt::Half + center_.LengthSquared())};
    }
    // Triangles fanned from the first vertex; inertia taken about the body origin.
    const Vector2d s = vertices_[0];
    FInt area;
    Vector2d center;
    FInt inertia;
    const FInt third = FInt(1) / FInt(3);
    for (size_t i = 1; i + 1 < vertices_.size(); ++i) {
        const Vector2d e1 = vertices_[i] - s;
        const Vector2d e2 = vertices_[i + 1] - s;
        const FInt d = Cross(e1, e2);
        const FInt triangleArea = d * FInt::Half;
        area += triangleArea;
        center += (e1 + e2) * (triangleArea * third);
        const FInt intx2 = e1.x * e1.x + e2.x * e1.x + e2.x * e2.x;
        const FInt inty2 = e1.y * e1.y + e2.y * e1.y + e2.y * e2.y;
        inertia += (d * FInt::FromRaw(FInt::ONE / 12)) * (intx2 + inty2);
    }
    const FInt mass = density_ * area;
    // Must come before the division by area below.
    if (area == FInt::Zero) return {FInt::Zero, FInt::Zero};
    const Vector2d local = center / area;  // centroid relative to s
    const Vector2d centroid = local + s;
    // Inertia about s, moved to the centroid, then to the origin.
    const FInt i = density_ * inertia + mass * (centroid.LengthSquared() - local.LengthSquared());
    return {mass, i};
}

Aabb Shape::ComputeAabb(const Pose& pose) const {
    if (type_ == ShapeType::Circle) {
        const Vector2d c = pose.Apply(center_);
        const Vector2d r(radius_, radius_);
        return {c - r, c + r};
    }
    Vector2d lower = pose.Apply(vertices_[0]);
    Vector2d upper = lower;
    for (size_t i = 1; i < vertices_.size(); ++i) {
        const Vector2d v = pose.Apply(vertices_[i]);
        lower = Vector2d::Min(lower, v);
        upper = Vector2d::Max(upper, v);
    }
    return {lower, upper};
}

// Writes hit only when it returns true. The fraction runs from 0 at p1 to 1 at p2, and a ray that
// starts inside the shape reports no hit.
bool Shape::RayCast(const Pose& pose, Vector2d p1, Vector2d p2, RayHit& hit) const {
    const Vector2d d = p2 - p1;
    const FInt length = Length(d);
    if (length == FInt::Zero) return false;
    if (type_ == ShapeType::Circle) {
        // Along the unit direction and by the distance of closest approach,
        // so no square grows with the length of the ray.
        const Vector2d u(d.x / length, d.y / length);
        const Vector2d s = p1 - pose.Apply(center_);
        if (Length(s) <= radius_) return false;  // starts inside or on the circle
        const FInt h = FInt::Abs(Cross(s, u));
        // A ray that only grazes the circle misses, and so does any ray at a circle of radius
        // zero.
        if (h >= radius_) return false;
        // Distance to the closest approach less half the chord. From (-5, 0) to (5, 0) against a
        // unit circle at the origin, t = 5 - 1 = 4 and the fraction is 0.4.
        const FInt t = -Vector2d::Dot(s, u) - FInt::Sqrt(radius_ * radius_ - h * h);
        if (t < FInt::Zero || t > length) return false;
        hit.fraction = t / length;
        const Vector2d n = s + u * t;
        const FInt nl = Length(n);
        hit.normal = nl > FInt::Zero ? Vector2d(n.x / nl, n.y / nl) : -u;
        return true;
    }
    // Clip the segment against each edge's half-plane, in local coordinates.
    const Vector2d a = pose.q.ApplyInverse(p1 - pose.p);
    const Vector2d dl = pose.q.ApplyInverse(d);
    FInt lower = FInt::Zero;
    FInt upper = FInt::One;
    int index = -1;
    for (size_t i = 0; i < vertices_.size(); ++i) {
        // Negative when the start lies outside this edge.
        const FInt numerator = Vector2d::Dot(normals_[i], vertices_[i] - a);
        const FInt denominator = Vector2d::Dot(normals_[i], dl);
        if (denominator == FInt::Zero) {
            if (numerator < FInt::Zero) return false;
        } else if (denominator < FInt::Zero && numerator < lower * denominator) {
            // The denominator is negative, so the test above means numerator / denominator >
            // lower, without dividing. The latest entry wins, and its edge supplies the normal.
            lower = numerator / denominator;
            index = static_cast<int>(i);
        } else if (denominator > FInt::Zero && numerator < upper * denominator) {
            upper = numerator / denominator;
        }
        if (upper < lower) return false;
    }
    // No edge was entered, so the ray started inside or on the outline.
    if (index < 0) return false;
    hit.fraction = lower;
    hit.normal = pose.q.Apply(normals_[index]);
    return true;
}

}  // namespace naval::physics
