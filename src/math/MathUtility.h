#pragma once

// MathUtility: whole-degree trigonometry on a 91-entry sine table, and the hit
// tests that decide whether a skill's hit volume touches a unit. Everything is
// FInt and integer arithmetic, so every client reaches the same verdict.
//
// Bearings are degrees from the plane's +y axis toward +x (clockwise seen from
// above); the facing of bearing o is (sin o, cos o). Only the whole part of an
// FInt bearing is used. Box sizes are full extents.

#include <array>
#include <map>
#include <span>

#include "math/FInt.h"
#include "math/Vector2d.h"
#include "math/Vector3d.h"

namespace naval {

class MathUtility {
  public:
    // ---- Whole-degree trigonometry ----------------------------------------

    // Degree 0 … 90 to its table sine; filled once on first use.
    static const std::map<int, FInt>& SinDic();
    // The same values indexed by degree; strictly rising from 0 to 1.
    static const std::array<FInt, 91>& SinValues();

    static FInt GetSinValue(int deg);
    static FInt GetCosValue(int deg);
    // Turns (x, y) clockwise by angle degrees: a body-local (right, forward)
    // vector becomes a plane vector for a body with that bearing.
    static void Rotate2d(FInt& x, FInt& y, int angle);
    static int GetQuadrant(FInt cos, FInt sin);
    // Index of the element nearest value in an ascending array; ties go to
    // the smaller element. 0 for an empty array.
    static int BinarySearch(std::span<const FInt> arr, FInt value);
    // Whole degrees 0 … 360 counted from +x toward +y. Only |sin| picks the
    // degree; cos only picks the quadrant.
    static FInt GetAngle(FInt cos, FInt sin);
    static FInt GetAngle(Vector2d dir) { return GetAngle(dir.x, dir.y); }

    // ---- Hit tests ---------------------------------------------------------

    // Hit size and target bounding: (width, length).
    static bool RectangleHitDefineCollision2d(Vector2d HitDefPos, FInt HitDefOrientation, Vector2d HitDef,
                                              Vector2d AttackeePos, FInt AttackeeOrientation,
                                              Vector2d AttackeeBounding);
    // Sizes as (width, height, length); heights are not tested.
    static bool RectangleHitDefineCollision(Vector2d HitDefPos, FInt HitDefOrientation,
                                            const Vector3d& HitDef, Vector2d AttackeePos,
                                            FInt AttackeeOrientation, const Vector3d& AttackeeBounding);
    // Circle against the target box widened by the radius on every side.
    static bool CylinderHitDefineCollision2d(Vector2d HitDefPos, FInt HitDefOrientation, FInt HitRadius,
                                             Vector2d AttackeePos, FInt AttackeeOrientation,
                                             Vector2d AttackeeBounding);
    static bool CylinderHitDefineCollision(Vector2d HitDefPos, FInt HitDefOrientation, FInt HitRadius,
                                           FInt HitDefHeight, Vector2d AttackeePos, FInt AttackeeOrientation,
                                           const Vector3d& AttackeeBounding);
    static bool RingHitDefineCollision(Vector2d HitDefPos, FInt HitDefOrientation, FInt HitInnerRadius,
                                       FInt HitDefHeight, FInt HitOutRadius, Vector2d AttackeePos,
                                       FInt AttackeeOrientation, const Vector3d& AttackeeBounding);
    // StartAngle and EndAngle: whole degrees relative to the facing, positive
    // toward the right.
    static bool FanDefineCollision(Vector2d HitDefPos, FInt HitDefOrientation, FInt HitRadius,
                                   FInt HitDefHeight, FInt StartAngle, FInt EndAngle, Vector2d AttackeePos,
                                   FInt AttackeeOrientation, const Vector3d& AttackeeBounding);
    // Whole degree of a fan's centre direction. The two conversion constants
    // put it one degree low for a negative centre (-90 … 0 gives -46).
    static int FanCentreDegree(FInt StartAngle, FInt EndAngle);

    static FInt CrossProduct(FInt x0, FInt y0, FInt x1, FInt y1) { return x0 * y1 - y0 * x1; }
    static FInt Distance(FInt x1, FInt y1, FInt x2, FInt y2);
    // Zero for a segment whose ends coincide.
    static FInt PointToLineSegmentDistance(FInt x, FInt y, FInt x1, FInt y1, FInt x2, FInt y2);
    static FInt DistanceSqr(Vector2d a, Vector2d b);
    // The larger of the absolute coordinate differences.
    static FInt DistanceMax(Vector2d a, Vector2d b);
    static FInt DistanceMax(const Vector3d& a, const Vector3d& b);

    // Constants of the hit tests, as converted from their single- and
    // double-precision literals (a test pins the conversions).
    static constexpr FInt half = FInt::FromRaw(2147483648LL);               // 0.5f
    static constexpr FInt FanDegToRad = FInt::FromRaw(74961320LL);          // 0.017453292f
    static constexpr FInt FanHalfRadToDeg = FInt::FromRaw(123041751040LL);  // 28.647890090942383
};

}  // namespace naval
