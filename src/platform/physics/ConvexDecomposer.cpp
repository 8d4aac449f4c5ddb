/*
 * Cuts an outline into convex polygons. The points are first cleaned into a counter-clockwise
 * ring; a recursive splitter then finds the first reflex corner, cuts the ring there and repeats
 * on both halves, adding a piece to a shared list once it has no reflex corner or cannot be cut
 * further. The order matters, because a right turn means a reflex corner only in a
 * counter-clockwise ring. Side tests use just the sign from Orient, while crossing points and
 * distances are rounded FInt values.
 */
#include "platform/physics/ConvexDecomposer.h"

#include <algorithm>

#include "platform/physics/PolygonTools.h"
#include "platform/physics/Pose.h"

namespace naval::physics {

namespace {

// A self-crossing outline can keep producing pieces; past this depth the
// piece is kept as it is.
constexpr int kMaxDepth = 64;

// Keeps a reference to the caller's list, which must outlive the splitter; all recursion levels
// append to it.
class Splitter {
public:
    explicit Splitter(std::vector<std::vector<Vector2d>>& out) : out_(out) {}

    void Split(const std::vector<Vector2d>& poly, int depth) {
        const int n = static_cast<int>(poly.size());
        if (n < 3) return;
        if (depth > kMaxDepth) {
            out_.push_back(poly);
            return;
        }
        // The double modulo lets i - 1 wrap to the last vertex when i is 0.
        const auto at = [&](int i) -> const Vector2d& { return poly[((i % n) + n) % n]; };
        const auto reflex = [&](int i) { return Right(at(i - 1), at(i), at(i + 1)); };

        for (int i = 0; i < n; ++i) {
            if (!reflex(i)) continue;
            FInt lowerDist = FInt::MaxValue;
            FInt upperDist = FInt::MaxValue;
            int lowerIndex = 0;
            int upperIndex = 0;
            Vector2d lowerInt;
            Vector2d upperInt;
            for (int j = 0; j < n; ++j) {
                // Nearest crossing of the edge (i-1, i), extended, with an edge ending at j.
                if (Left(at(i - 1), at(i), at(j)) && RightOn(at(i - 1), at(i), at(j - 1))) {
                    const Vector2d p = LineIntersect(at(i - 1), at(i), at(j), at(j - 1));
                    // The infinite line also meets edges behind i; points on that side fail this
                    // test.
                    if (Right(at(i + 1), at(i), p)) {
                        const FInt d = Vector2d::DistanceSquared(at(i), p);
                        if (d < lowerDist) {
                            lowerDist = d;
                            lowerInt = p;
                            lowerIndex = j;
                        }
                    }
                }
                // Nearest crossing of the edge (i+1, i), extended, with an edge starting at j.
                if (Left(at(i + 1), at(i), at(j + 1)) && RightOn(at(i + 1), at(i), at(j))) {
                    const Vector2d p = LineIntersect(at(i + 1), at(i), at(j), at(j + 1));
                    if (Left(at(i - 1), at(i), p)) {
                        const FInt d = Vector2d::DistanceSquared(at(i), p);
                        if (d < upperDist) {
                            upperDist = d;
                            upperInt = p;
                            upperIndex = j;
                        }
                    }
                }
            }

            std::vector<Vector2d> lower;
            std::vector<Vector2d> upper;
            if (lowerIndex == (upperIndex + 1) % n) {
                // No vertex in the wedge: cut to a point between the two crossings.
                const Vector2d p((lowerInt.x + upperInt.x) * FInt::Half,
                                 (lowerInt.y + upperInt.y) * FInt::Half);
                // In the test's arrow i is 3 and the crossings are near (4.44, 0) and (5.56, 0) on
                // edge 0-1, so p is (5, 0). lower becomes vertices 3, 4, 0 and p, upper 1, 2, 3
                // and p.
                lower = Copy(poly, i, upperIndex);
                lower.push_back(p);
                upper = Copy(poly, lowerIndex, i);
                upper.push_back(p);
            } else {
                FInt bestScore = FInt::Zero;
                int best = lowerIndex;
                int last = upperIndex;
                while (last < lowerIndex) last += n;
                for (int j = lowerIndex; j <= last; ++j) {
                    if (!CanSee(poly, i, j % n)) continue;
                    // The distance term is at most 1, so the bonus of 1, 2 or 3 ranks the kind of
                    // vertex first and nearness second. In the test's L, (1, 1) sees (0, 0) at
                    // squared distance 2 and scores about 1/3 + 1.
                    FInt score = FInt::One / (Vector2d::DistanceSquared(at(i), at(j)) + FInt::One);
                    if (reflex(j)) {
                        // Joining two reflex vertices can fix both at once.
                        score += RightOn(at(j - 1), at(j), at(i)) && LeftOn(at(j + 1), at(j), at(i))
                                     ? FInt(3)
                                     : FInt(2);
                    } else {
                        score += FInt::One;
                    }
                    if (score > bestScore) {
                        best = j % n;
                        bestScore = score;
                    }
                }
                lower = Copy(poly, i, best);
                upper = Copy(poly, best, i);
            }
            // Two runs that share i and best add up to n + 2 vertices. If best is a neighbour of
            // i, one run has 2 and the other all n, and splitting that again would repeat the same
            // cut.
            if (static_cast<int>(lower.size()) >= n || static_cast<int>(upper.size()) >= n) {
                out_.push_back(poly);  // no progress: a crossing outline
                return;
            }
            Split(lower, depth + 1);
            Split(upper, depth + 1);
            return;
        }
        out_.push_back(poly);
    }

private:
    static bool Left(Vector2d a, Vector2d b, Vector2d c) { return Orient(a, b, c) > 0; }
    static bool LeftOn(Vector2d a, Vector2d b, Vector2d c) { return Orient(a, b, c) >= 0; }
    static bool Right(Vector2d a, Vector2d b, Vector2d c) { return Orient(a, b, c) < 0; }
    static bool RightOn(Vector2d a, Vector2d b, Vector2d c) { return Orient(a, b, c) <= 0; }

    // Crossing of the infinite lines p1-p2 and q1-q2 (the origin when parallel).
    static Vector2d LineIntersect(Vector2d p1, Vector2d p2, Vector2d q1, Vector2d q2) {
        // Each line is written as a * x + b * y = c and the pair solved by Cramer's rule. Lines
        // (4, 1)-(1, 1) and (0, 0)-(0, 4) give det = -12 and the point (0, 1).
        const FInt a1 = p2.y - p1.y;
        const FInt b1 = p1.x - p2.x;
        const FInt c1 = a1 * p1.x + b1 * p1.y;
        const FInt a2 = q2.y - q1.y;
        const FInt b2 = q1.x - q2.x;
        const FInt c2 = a2 * q1.x + b2 * q1.y;
        const FInt det = a1 * b2 - a2 * b1;
        if (det == FInt::Zero) return Vector2d::zeroVector;
        return {(b2 * c1 - b1 * c2) / det, (a1 * c2 - a2 * c1) / det};
    }

    // Strict on both segments: a touching or collinear end makes a product 0, which is no
    // crossing.
    static bool SegmentsCross(Vector2d a, Vector2d b, Vector2d c, Vector2d d) {
        return Orient(a, b, c) * Orient(a, b, d) < 0 && Orient(c, d, a) * Orient(c, d, b) < 0;
    }

    // Vertices i to j, both included, going forward round the outline.
    static std::vector<Vector2d> Copy(const std::vector<Vector2d>& poly, int i, int j) {
        const int n = static_cast<int>(poly.size());
        while (j < i) j += n;
        std::vector<Vector2d> piece;
        // Leaves one spare slot for the cut point that Split may append.
        piece.reserve(j - i + 2);
        for (int k = i; k <= j; ++k) piece.push_back(poly[k % n]);
        return piece;
    }

    // True when the diagonal i-j starts inside the corner at both ends and crosses no other edge.
    // A neighbour lies on an edge line, which counts as outside the corner, so it is never
    // visible.
    static bool CanSee(const std::vector<Vector2d>& poly, int i, int j) {
        const int n = static_cast<int>(poly.size());
        const auto at = [&](int k) -> const Vector2d& { return poly[((k % n) + n) % n]; };
        const auto inWedge = [&](int from, int to) {
            if (Right(at(from - 1), at(from), at(from + 1))) {
                return !(LeftOn(at(from), at(from - 1), at(to)) && RightOn(at(from), at(from + 1), at(to)));
            }
            return !(RightOn(at(from), at(from + 1), at(to)) || LeftOn(at(from), at(from - 1), at(to)));
        };
        if (!inWedge(i, j) || !inWedge(j, i)) return false;
        for (int k = 0; k < n; ++k) {
            const int k1 = (k + 1) % n;
            if (k == i || k1 == i || k == j || k1 == j) continue;
            if (SegmentsCross(at(i), at(j), at(k), at(k1))) return false;
        }
        return true;
    }

    std::vector<std::vector<Vector2d>>& out_;
};

std::vector<Vector2d> Clean(const std::vector<Vector2d>& outline) {
    std::vector<Vector2d> points;
    for (const Vector2d& p : outline) {
        if (points.empty() || points.back() != p) points.push_back(p);
    }
    while (points.size() > 1 && points.front() == points.back()) points.pop_back();
    // Drop collinear corners until none is left.
    bool changed = true;
    // Removing a corner can make one already passed collinear, so passes repeat until nothing
    // changes.
    while (changed && points.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
            const size_t n = points.size();
            if (Orient(points[(i + n - 1) % n], points[i], points[(i + 1) % n]) == 0) {
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // The next point has moved into slot i. At i = 0 the unsigned value wraps round
                // and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    // In a clockwise ring Split would take the convex corners for reflex ones.
    if (points.size() >= 3 && PolygonTools::SignedArea2(points) < FInt::Zero) {
        std::reverse(points.begin(), points.end());
    }
    return points;
}

}  // namespace

std::vector<std::vector<Vector2d>> ConvexDecomposer::Decompose(const std::vector<Vector2d>& outline) {
    std::vector<std::vector<Vector2d>> pieces;
    const std::vector<Vector2d> points = Clean(outline);
    if (points.size() < 3) return pieces;
    Splitter(pieces).Split(points, 0);
    return pieces;
}

}  // namespace naval::physics
