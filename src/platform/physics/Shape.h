#pragma once

// A collision shape in its body's own coordinates: a circle (radius 0 is a
// point, which is what most battle bodies are) or a convex polygon.

#include <cstdint>
#include <span>
#include <vector>

#include "math/FInt.h"
#include "math/Vector2d.h"
#include "platform/physics/Pose.h"

namespace naval::physics {

enum class ShapeType : uint8_t { Circle, Polygon };

// Mass and rotational inertia about the body origin.
struct MassData {
    FInt mass;
    FInt inertia;
};

// Where a segment p1 -> p2 first meets a shape, as a fraction of its length.
struct RayHit {
    FInt fraction;
    Vector2d normal;
};

class Shape {
public:
    // The unit circle until a factory says otherwise.
    Shape() = default;

    // A negative radius is taken as 0.
    static Shape Circle(FInt radius, Vector2d center = Vector2d::zeroVector, FInt density = FInt::One);
    // The convex hull of the points, counter-clockwise, without collinear or
    // repeated points. False (and out untouched) when no area is left.
    static bool Polygon(std::span<const Vector2d> points, Shape& out, FInt density = FInt::One);

    ShapeType Type() const { return type_; }
    FInt Radius() const { return radius_; }
    // Circle centre, or the polygon's centroid.
    Vector2d Center() const { return center_; }
    const std::vector<Vector2d>& Vertices() const { return vertices_; }
    const std::vector<Vector2d>& Normals() const { return normals_; }
    FInt Density() const { return density_; }
    bool IsPoint() const { return type_ == ShapeType::Circle && radius_ == FInt::Zero; }

    MassData ComputeMass() const;
    Aabb ComputeAabb(const Pose& pose) const;
    // A segment starting inside the shape does not hit it.
    bool RayCast(const Pose& pose, Vector2d p1, Vector2d p2, RayHit& hit) const;

private:
    ShapeType type_ = ShapeType::Circle;
    FInt radius_ = FInt::One;
    Vector2d center_;
    FInt density_ = FInt::One;
    std::vector<Vector2d> vertices_;
    std::vector<Vector2d> normals_;  // outward unit normal of edge i -> i+1
};

}  // namespace naval::physics
