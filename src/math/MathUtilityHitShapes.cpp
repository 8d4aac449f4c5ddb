// Hit tests of MathUtility. Every product is formed on its own in the order
// written and every bearing is used by its whole part: the verdicts must match
// bit for bit on every client.

#include <cstdint>

#include "math/FSMath.h"
#include "math/MathUtility.h"

namespace naval {

namespace {

// A box's four corners, a clockwise walk for positive sizes (right-front,
// right-back, left-back, left-front), and its reach from the centre per axis.
struct Box {
    Vector2d k[4];
    Vector2d reach;
};

Box MakeBox(Vector2d pos, FInt orientation, FInt width, FInt length) {
    FInt ax = (-width) * MathUtility::half;
    FInt ay = (-length) * MathUtility::half;
    FInt bx = (-width) * MathUtility::half;
    FInt by = length * MathUtility::half;
    const int angle = orientation.ToInt();
    MathUtility::Rotate2d(ax, ay, angle);
    MathUtility::Rotate2d(bx, by, angle);
    const Vector2d a(ax, ay);
    const Vector2d b(bx, by);
    Box box;
    box.reach =
        Vector2d(FSMath::Max(FInt::Abs(ax), FInt::Abs(bx)), FSMath::Max(FInt::Abs(ay), FInt::Abs(by)));
    box.k[0] = pos - a;
    box.k[1] = pos - b;
    box.k[2] = pos + a;
    box.k[3] = pos + b;
    return box;
}

// True when one edge of `edges` has none of `other`'s corners strictly on
// its inner side (cross product < 0): that edge's line separates the boxes.
// Edges marked in `skip` take no part.
bool HasSeparatingEdge(const Box& edges, const Box& other, const bool (&skip)[4]) {
    for (int i = 0; i < 4; ++i) {
        if (skip[i]) continue;
        const Vector2d& from = edges.k[i];
        const Vector2d& to = edges.k[(i + 1) % 4];
        const FInt ex = to.x - from.x;
        const FInt ey = to.y - from.y;
        bool cornerInside = false;
        for (int j = 0; j < 4 && !cornerInside; ++j) {
            const FInt c = MathUtility::CrossProduct(ex, ey, other.k[j].x - from.x, other.k[j].y - from.y);
            cornerInside = c < FInt::Zero;
        }
        if (!cornerInside) return true;
    }
    return false;
}

bool RectangleTest(Vector2d hitPos, FInt hitOrientation, FInt hitWidth, FInt hitLength, Vector2d targetPos,
                   FInt targetOrientation, FInt targetWidth, FInt targetLength) {
    const Box hit = MakeBox(hitPos, hitOrientation, hitWidth, hitLength);
    const Box target = MakeBox(targetPos, targetOrientation, targetWidth, targetLength);
    const Vector2d& P = hitPos;
    const Vector2d& T = targetPos;
    const Vector2d& E = hit.reach;
    const Vector2d& F = target.reach;
    if (P.x > (T.x + E.x) + F.x || P.x < (T.x - E.x) - F.x || P.y > (T.y + E.y) + F.y ||
        P.y < (T.y - E.y) - F.y) {
        return false;
    }
    // A zero-length hit edge separates: a point-sized hit box hits nothing.
    constexpr bool kNone[4] = {false, false, false, false};
    if (HasSeparatingEdge(hit, target, kNone)) return false;
    // The target's edges are candidate separating lines too; the hit box's
    // edges alone miss boxes that lie apart across one of the target's edges.
    // A degenerate target edge has no line and cannot separate (a zero-size
    // target inside the hit box is hit). Edges 0 and 2 run along the length,
    // 1 and 3 across the width; a zero extent is judged from the size, since
    // rounding of the turned half-corners can leave such an edge one raw
    // unit long, in an arbitrary direction.
    bool degenerate[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2d edge = target.k[(i + 1) % 4] - target.k[i];
        const FInt extent = i % 2 == 0 ? targetLength : targetWidth;
        degenerate[i] = extent == FInt::Zero || edge == Vector2d::zeroVector;
    }
    return !HasSeparatingEdge(target, hit, degenerate);
}

// -angle with 32-bit wrap-around (INT_MIN stays INT_MIN).
int NegateDegree(int angle) {
    return static_cast<int>(0u - static_cast<uint32_t>(angle));
}

// Circle against the target box widened by the radius: across against half the
// width, along against half the length.
bool CylinderTest(Vector2d hitPos, FInt hitRadius, Vector2d targetPos, FInt targetOrientation,
                  FInt targetWidth, FInt targetLength) {
    FInt dx = hitPos.x - targetPos.x;
    FInt dy = hitPos.y - targetPos.y;
    MathUtility::Rotate2d(dx, dy, NegateDegree(targetOrientation.ToInt()));
    if (FInt::Abs(dx) > hitRadius + targetWidth * MathUtility::half) return false;
    return FInt::Abs(dy) <= hitRadius + targetLength * MathUtility::half;
}

}  // namespace

bool MathUtility::RectangleHitDefineCollision2d(Vector2d HitDefPos, FInt HitDefOrientation, Vector2d HitDef,
                                                Vector2d AttackeePos, FInt AttackeeOrientation,
                                                Vector2d AttackeeBounding) {
    return RectangleTest(HitDefPos, HitDefOrientation, HitDef.x, HitDef.y, AttackeePos, AttackeeOrientation,
                         AttackeeBounding.x, AttackeeBounding.y);
}

bool MathUtility::RectangleHitDefineCollision(Vector2d HitDefPos, FInt HitDefOrientation,
                                              const Vector3d& HitDef, Vector2d AttackeePos,
                                              FInt AttackeeOrientation, const Vector3d& AttackeeBounding) {
    return RectangleTest(HitDefPos, HitDefOrientation, HitDef.x, HitDef.z, AttackeePos, AttackeeOrientation,
                         AttackeeBounding.x, AttackeeBounding.z);
}

bool MathUtility::CylinderHitDefineCollision2d(Vector2d HitDefPos, FInt /*HitDefOrientation*/, FInt HitRadius,
                                               Vector2d AttackeePos, FInt AttackeeOrientation,
                                               Vector2d AttackeeBounding) {
    return CylinderTest(HitDefPos, HitRadius, AttackeePos, AttackeeOrientation, AttackeeBounding.x,
                        AttackeeBounding.y);
}

bool MathUtility::CylinderHitDefineCollision(Vector2d HitDefPos, FInt /*HitDefOrientation*/, FInt HitRadius,
                                             FInt /*HitDefHeight*/, Vector2d AttackeePos,
                                             FInt AttackeeOrientation, const Vector3d& AttackeeBounding) {
    return CylinderTest(HitDefPos, HitRadius, AttackeePos, AttackeeOrientation, AttackeeBounding.x,
                        AttackeeBounding.z);
}

bool MathUtility::RingHitDefineCollision(Vector2d HitDefPos, FInt /*HitDefOrientation*/, FInt HitInnerRadius,
                                         FInt /*HitDefHeight*/, FInt HitOutRadius, Vector2d AttackeePos,
                                         FInt /*AttackeeOrientation*/, const Vector3d& AttackeeBounding) {
    const FInt m = FSMath::Min(AttackeeBounding.x, AttackeeBounding.z);
    const FInt r = (AttackeePos - HitDefPos).magnitude();
    if (r + m < HitInnerRadius) return false;
    return r - m <= HitOutRadius;
}

int MathUtility::FanCentreDegree(FInt StartAngle, FInt EndAngle) {
    const FInt s = StartAngle * FanDegToRad;
    const FInt e = EndAngle * FanDegToRad;
    return ((s + e) * FanHalfRadToDeg).ToInt();
}

bool MathUtility::FanDefineCollision(Vector2d HitDefPos, FInt HitDefOrientation, FInt HitRadius,
                                     FInt /*HitDefHeight*/, FInt StartAngle, FInt EndAngle,
                                     Vector2d AttackeePos, FInt /*AttackeeOrientation*/,
                                     const Vector3d& AttackeeBounding) {
    // (u, v): the target ahead of and to the right of the apex. The y
    // difference goes in the first place of the turn.
    FInt u = AttackeePos.y - HitDefPos.y;
    FInt v = AttackeePos.x - HitDefPos.x;
    Rotate2d(u, v, HitDefOrientation.ToInt());
    const FInt m = AttackeeBounding.x > AttackeeBounding.z ? AttackeeBounding.z : AttackeeBounding.x;
    const FInt R = HitRadius;

    const FInt r = Distance(FInt::Zero, FInt::Zero, u, v);
    if (r > R + m) return false;
    if (r <= m) return true;

    // Inside the opening: the direction's cosine to the centre direction.
    const int mid = FanCentreDegree(StartAngle, EndAngle);
    const FInt cm = GetCosValue(mid);
    const FInt sm = GetSinValue(mid);
    const FInt n = FInt::Sqrt(u * u + v * v);
    const FInt dot = cm * (u / n) + (v / n) * sm;
    const int h = ((EndAngle - StartAngle) * half).ToInt();
    if (dot >= GetCosValue(h)) return true;

    // Outside the opening: close enough to one of the two straight edges.
    const int start = StartAngle.ToInt();
    const int end = EndAngle.ToInt();
    const FInt p1x = R * GetCosValue(start);
    const FInt p1y = R * GetSinValue(start);
    const FInt p2x = R * GetCosValue(end);
    const FInt p2y = R * GetSinValue(end);
    const FInt d1 = PointToLineSegmentDistance(u, v, FInt::Zero, FInt::Zero, p1x, p1y);
    const FInt d2 = PointToLineSegmentDistance(u, v, FInt::Zero, FInt::Zero, p2x, p2y);
    return d1 <= m || d2 <= m;
}

FInt MathUtility::Distance(FInt x1, FInt y1, FInt x2, FInt y2) {
    const FInt dx = x1 - x2;
    const FInt dy = y1 - y2;
    return FSMath::Sqrt(dx * dx + dy * dy);
}

FInt MathUtility::PointToLineSegmentDistance(FInt x, FInt y, FInt x1, FInt y1, FInt x2, FInt y2) {
    const FInt ex = x2 - x1;
    const FInt ey = y2 - y1;
    const FInt q = ex * ex + ey * ey;
    const FInt b = ex * (x1 - x) + ey * (y1 - y);
    if (q == FInt::Zero) return FInt::Zero;
    FInt t = (-b) / q;
    if (t < FInt::Zero) t = FInt::Zero;
    if (t > FInt::One) t = FInt::One;
    return Distance(x1 + t * ex, y1 + t * ey, x, y);
}

FInt MathUtility::DistanceSqr(Vector2d a, Vector2d b) {
    const FInt dx = a.x - b.x;
    const FInt dy = a.y - b.y;
    return dx * dx + dy * dy;
}

FInt MathUtility::DistanceMax(Vector2d a, Vector2d b) {
    return FSMath::Max(FInt::Abs(a.x - b.x), FInt::Abs(a.y - b.y));
}

FInt MathUtility::DistanceMax(const Vector3d& a, const Vector3d& b) {
    return FSMath::Max(FSMath::Max(FInt::Abs(a.x - b.x), FInt::Abs(a.y - b.y)), FInt::Abs(a.z - b.z));
}

}  // namespace naval
