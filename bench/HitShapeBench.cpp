// A frame's worth of hit tests: 10 live hit volumes, each tested against 60
// candidate targets. One iteration is one frame; the double-precision
// rectangle test beside them is the baseline for the fixed-point cost.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "math/FInt.h"
#include "math/FSRandom.h"
#include "math/MathUtility.h"

namespace naval {
namespace {

// Ten volumes against 60 targets make 600 tests a frame, the item count that each benchmark here
// reports per iteration.
constexpr int kVolumes = 10;
constexpr int kTargets = 60;

// The order matters: a mixed frame casts i % 4 to this type, which gives three rectangles, three
// cylinders, two rings and two fans. A new kind needs a larger modulus there and a case in both
// switches.
enum class Kind { Rectangle, Cylinder, Ring, Fan };

struct Volume {
    Kind kind;
    Vector2d pos;
    FInt bearing;
    // Test also passes x and y for the cylinder and the fan; their z is zero and is not read.
    Vector3d size;  // rectangle: width, height, length; cylinder: radius; ring: inner, height, outer
    // Set and read for fans only.
    FInt start, end;
};

struct Target {
    Vector2d pos;
    FInt bearing;
    Vector3d bounding;
};

// Volumes and targets spread over a 24 by 24 patch of sea, so that some
// tests stop at the coarse reject and some run to the end.
struct Frame {
    std::vector<Volume> volumes;
    std::vector<Target> targets;

    explicit Frame(bool mixed, Kind kind) {
        // The fixed seed gives each Frame the same layout. Every volume draws two coordinates and
        // a bearing whatever its kind, so the frames differ in shapes but not in positions,
        // bearings or targets.
        FSRandom random(2024);
        const auto coord = [&] { return random.Next(-12.0f, 12.0f); };
        for (int i = 0; i < kVolumes; ++i) {
            Volume v;
            v.kind = mixed ? static_cast<Kind>(i % 4) : kind;
            v.pos = Vector2d(coord(), coord());
            // Integer bounds here, float bounds in coord: bearings are whole degrees.
            v.bearing = FInt(random.Next(0, 360));
            switch (v.kind) {
                case Kind::Rectangle:
                    v.size = Vector3d(FInt(3), FInt(2), FInt(8));
                    break;
                case Kind::Cylinder:
                    v.size = Vector3d(FInt(4), FInt(2), FInt(0));
                    break;
                case Kind::Ring:
                    v.size = Vector3d(FInt(2), FInt(2), FInt(6));
                    break;
                case Kind::Fan:
                    v.size = Vector3d(FInt(7), FInt(2), FInt(0));
                    // The fan opens 60 to either side of its bearing, 120 in all.
                    v.start = FInt(-60);
                    v.end = FInt(60);
                    break;
            }
            volumes.push_back(v);
        }
        for (int i = 0; i < kTargets; ++i) {
            Target t;
            t.pos = Vector2d(coord(), coord());
            t.bearing = FInt(random.Next(0, 360));
            // Width, height and length, in the same order as a rectangle's size; the double
            // baseline reads x and z as width and length.
            t.bounding = Vector3d(FInt(1), FInt(2), FInt::FromDouble(1.5));
            targets.push_back(t);
        }
    }
};

// Hands the volume's packed fields to the test for its shape. The return after the switch is
// reached only by a value outside the enum.
bool Test(const Volume& v, const Target& t) {
    switch (v.kind) {
        case Kind::Rectangle:
            return MathUtility::RectangleHitDefineCollision(v.pos, v.bearing, v.size, t.pos, t.bearing,
                                                            t.bounding);
        case Kind::Cylinder:
            return MathUtility::CylinderHitDefineCollision(v.pos, v.bearing, v.size.x, v.size.y, t.pos,
                                                           t.bearing, t.bounding);
        case Kind::Ring:
            return MathUtility::RingHitDefineCollision(v.pos, v.bearing, v.size.x, v.size.y, v.size.z, t.pos,
                                                       t.bearing, t.bounding);
        case Kind::Fan:
            return MathUtility::FanDefineCollision(v.pos, v.bearing, v.size.x, v.size.y, v.start, v.end,
                                                   t.pos, t.bearing, t.bounding);
    }
    return false;
}

void RunFrames(benchmark::State& state, const Frame& frame) {
    int hits = 0;
    for (auto _ : state) {
        // Reset for each frame, so the counter reports the hits of one frame and not a total that
        // grows with the iterations.
        hits = 0;
        for (const Volume& v : frame.volumes) {
            for (const Target& t : frame.targets) hits += Test(v, t) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * kVolumes * kTargets);
}

void BM_HitFrameRectangle(benchmark::State& state) {
    // The temporary Frame lives until RunFrames returns and is built before the timed loop, so the
    // layout costs nothing in the result.
    RunFrames(state, Frame(false, Kind::Rectangle));
}
void BM_HitFrameCylinder(benchmark::State& state) {
    RunFrames(state, Frame(false, Kind::Cylinder));
}
void BM_HitFrameRing(benchmark::State& state) {
    RunFrames(state, Frame(false, Kind::Ring));
}
void BM_HitFrameFan(benchmark::State& state) {
    RunFrames(state, Frame(false, Kind::Fan));
}
void BM_HitFrameMixed(benchmark::State& state) {
    // With mixed set, the kind given here is ignored.
    RunFrames(state, Frame(true, Kind::Rectangle));
}
BENCHMARK(BM_HitFrameRectangle);
BENCHMARK(BM_HitFrameCylinder);
BENCHMARK(BM_HitFrameRing);
BENCHMARK(BM_HitFrameFan);
BENCHMARK(BM_HitFrameMixed);

// ---- Baseline: the rectangle frame in double precision ----------------------

struct BoxD {
    // Corner coordinates in clockwise order. Separates depends on that order for the sign of its
    // cross product.
    double kx[4], ky[4];
};

BoxD MakeBoxD(double px, double py, double bearingDeg, double width, double length) {
    const double a = bearingDeg * 3.141592653589793 / 180.0;
    const double s = std::sin(a), c = std::cos(a);
    const double hx = width / 2, hy = length / 2;
    // Right-front, right-back, left-back, left-front.
    const double lx[4] = {hx, hx, -hx, -hx};
    const double ly[4] = {hy, -hy, -hy, hy};
    BoxD b;
    for (int i = 0; i < 4; ++i) {
        // A bearing turns clockwise from +y. At 90 degrees a 3 by 8 box at the origin moves its
        // right-front corner from (1.5, 4) to (4, -1.5).
        b.kx[i] = px + lx[i] * c + ly[i] * s;
        b.ky[i] = py - lx[i] * s + ly[i] * c;
    }
    return b;
}

// Coarse reject on the corners' bounding boxes, as the fixed-point test has.
bool BoundsApart(const BoxD& a, const BoxD& b) {
    // The braces select the initializer-list form of minmax, which returns values; the corners are
    // copied and no reference is left behind.
    const auto [aMinX, aMaxX] = std::minmax({a.kx[0], a.kx[1], a.kx[2], a.kx[3]});
    const auto [aMinY, aMaxY] = std::minmax({a.ky[0], a.ky[1], a.ky[2], a.ky[3]});
    const auto [bMinX, bMaxX] = std::minmax({b.kx[0], b.kx[1], b.kx[2], b.kx[3]});
    const auto [bMinY, bMaxY] = std::minmax({b.ky[0], b.ky[1], b.ky[2], b.ky[3]});
    // The comparisons are strict, so boxes that only touch, such as 0..3 and 3..5, are not
    // rejected here and go on to the edge tests.
    return aMinX > bMaxX || bMinX > aMaxX || aMinY > bMaxY || bMinY > aMaxY;
}

// Looks for an edge of e that has all of o on its outer side. With clockwise corners a negative
// cross product means the inner side, so one such corner rules the edge out. A corner exactly on
// the line gives zero and counts as outside. Only e's edges are tried, so the caller asks both
// ways round.
bool Separates(const BoxD& e, const BoxD& o) {
    for (int i = 0; i < 4; ++i) {
        // The modulo closes the outline: the last edge runs from corner 3 back to corner 0.
        const int n = (i + 1) % 4;
        const double ex = e.kx[n] - e.kx[i], ey = e.ky[n] - e.ky[i];
        bool inside = false;
        for (int j = 0; j < 4 && !inside; ++j)
            inside = ex * (o.ky[j] - e.ky[i]) - ey * (o.kx[j] - e.kx[i]) < 0;
        if (!inside) return true;
    }
    return false;
}

void BM_HitFrameRectangleDoubleBaseline(benchmark::State& state) {
    // The same seed as in BM_HitFrameRectangle gives the same layout, so the two hit counters can
    // be compared.
    const Frame frame(false, Kind::Rectangle);
    struct VD {
        double x, y, b, w, l;
    };
    std::vector<VD> volumes, targets;
    for (const Volume& v : frame.volumes) {
        // Only x and z of the size are taken, as this test works in the plane and ignores height.
        // The conversion to double happens before the timed loop.
        volumes.push_back({v.pos.x.ToDouble(), v.pos.y.ToDouble(), v.bearing.ToDouble(), v.size.x.ToDouble(),
                           v.size.z.ToDouble()});
    }
    for (const Target& t : frame.targets) {
        targets.push_back({t.pos.x.ToDouble(), t.pos.y.ToDouble(), t.bearing.ToDouble(),
                           t.bounding.x.ToDouble(), t.bounding.z.ToDouble()});
    }
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const VD& v : volumes) {
            for (const VD& t : targets) {
                // Both boxes are built anew for each pair, so the sines and cosines are part of
                // the cost per test.
                const BoxD hb = MakeBoxD(v.x, v.y, v.b, v.w, v.l);
                const BoxD tb = MakeBoxD(t.x, t.y, t.b, t.w, t.l);
                // The cheap reject runs first and the short circuit skips the edge tests after it.
                // A hit needs all three checks to find no gap.
                hits += !BoundsApart(hb, tb) && !Separates(hb, tb) && !Separates(tb, hb) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * kVolumes * kTargets);
}
BENCHMARK(BM_HitFrameRectangleDoubleBaseline);

}  // namespace
}  // namespace naval
