#include "math/ExactTrig.h"

#include <array>
#include <bit>

#include "math/FInt.h"

namespace naval {

namespace {

using Fixed = ExactTrig::Fixed;
constexpr int kF = ExactTrig::FRACTION_BITS;
constexpr Fixed kOne = ExactTrig::ONE;
constexpr int kSteps = FInt::LUT_SIZE - 1;  // 205886

constexpr int BitWidth(Fixed v) {
    const uint64_t hi = static_cast<uint64_t>(v >> 64);
    return hi != 0 ? 128 - std::countl_zero(hi) : 64 - std::countl_zero(static_cast<uint64_t>(v));
}

// Rounds m to `bits` significant bits, ties to even; `sticky` says that nonzero bits below m were
// already dropped. The bits dropped here are added to exponent.
Fixed RoundToBits(Fixed m, bool sticky, int bits, int& exponent) {
    const int drop = BitWidth(m) - bits;
    if (drop <= 0) return m;
    const Fixed rest = m & ((static_cast<Fixed>(1) << drop) - 1);
    const Fixed half = static_cast<Fixed>(1) << (drop - 1);
    m >>= drop;
    exponent += drop;
    if (rest > half || (rest == half && (sticky || (m & 1) != 0))) {
        ++m;
        if (BitWidth(m) > bits) {
            m >>= 1;
            ++exponent;
        }
    }
    return m;
}

// A significand and exponent as fixed point (exact: the tables' arguments are all above 2^-126).
Fixed ToFixed(Fixed m, int exponent) {
    const int shift = exponent + kF;
    return shift >= 0 ? m << shift : m >> -shift;
}

// floor(2^126 / n) and floor(2^126 / n!), for the series.
constexpr std::array<Fixed, 48> kInverse = [] {
    std::array<Fixed, 48> a{};
    a[1] = kOne;
    for (unsigned n = 2; n < a.size(); ++n) a[n] = kOne / n;
    return a;
}();
constexpr std::array<Fixed, 11> kInverseFactorial = [] {
    std::array<Fixed, 11> a{};
    a[0] = kOne;
    for (unsigned n = 1; n < a.size(); ++n) a[n] = a[n - 1] / n;
    return a;
}();

// sin and cos of a (below 2) by their full Taylor series: only for the grid below.
ExactTrig::SinCosResult TaylorSinCos(Fixed a, int terms) {
    Fixed sinUp = 0, sinDown = 0, cosUp = kOne, cosDown = 0;
    Fixed term = kOne;
    for (int n = 1; n <= terms; ++n) {
        term = ExactTrig::Mul(ExactTrig::Mul(term, a), kInverse[n]);
        switch (n % 4) {
            case 1:
                sinUp += term;
                break;
            case 2:
                cosDown += term;
                break;
            case 3:
                sinDown += term;
                break;
            default:
                cosUp += term;
                break;
        }
    }
    return {sinUp - sinDown, cosUp - cosDown};
}

// sin and cos of k / 2048 for k = 0 … 3217 (π/2 is 3216.99 steps), from a coarse grid of
// 64 steps and a fine one within it; each within a few units of 2^-126.
constexpr int kGridBits = 11;
constexpr int kGridSize = 3218;
struct Grid {
    std::array<ExactTrig::SinCosResult, kGridSize> at{};

    Grid() {
        constexpr int kCoarse = 64;
        std::array<ExactTrig::SinCosResult, kCoarse> fine{};
        for (int m = 0; m < kCoarse; ++m)
            fine[m] = TaylorSinCos(static_cast<Fixed>(m) << (kF - kGridBits), 20);
        for (int k = 0; k < kGridSize; ++k) {
            if (k % kCoarse == 0) {
                at[k] = TaylorSinCos(static_cast<Fixed>(k) << (kF - kGridBits), 46);
                continue;
            }
            const ExactTrig::SinCosResult& c = at[k - k % kCoarse];
            const ExactTrig::SinCosResult& f = fine[k % kCoarse];
            at[k] = {ExactTrig::Mul(c.sin, f.cos) + ExactTrig::Mul(c.cos, f.sin),
                     ExactTrig::Mul(c.cos, f.cos) - ExactTrig::Mul(c.sin, f.sin)};
        }
    }
};

const Grid& TheGrid() {
    static const Grid grid;
    return grid;
}

// 1 / x for x > 0, as a fixed-point value r in (1/2, 1] and a shift: 1/x = r × 2^shift.
struct Reciprocal {
    Fixed r;
    int shift;
};
Reciprocal Reciprocate(Fixed x) {
    const int shift = kF + 1 - BitWidth(x);  // brings the top bit to 2^126
    const Fixed xn = x << shift;
    // A 32-bit seed from below, then two Newton steps r += r (1 - x r), each doubling the bits
    // and staying below 1 / x.
    const uint64_t top = static_cast<uint64_t>(xn >> 95);  // 2^31 … 2^32 - 1
    Fixed r = static_cast<Fixed>((static_cast<uint64_t>(1) << 63) / (top + 1)) << 94;
    for (int step = 0; step < 2; ++step) r += ExactTrig::Mul(r, kOne - ExactTrig::Mul(xn, r));
    return {r, shift};
}

// Acos by Newton's method on cos θ − value from a start at or above the root: cos falls and is
// concave on 0 … π/2, so the steps then approach the root from above and never overshoot.
// Stops once a step is below 2^-60: the error left is about the square of that step times
// cot θ / 2, below 2^-110 for every table argument (θ ≥ 2^-9). inverse receives 1 / sin θ of
// the last step's start.
Fixed AcosFrom(Fixed value, Fixed theta, Reciprocal& inverse) {
    for (int step = 0; step < 200; ++step) {
        const ExactTrig::SinCosResult sc = ExactTrig::SinCos(theta);
        if (sc.sin == 0) break;
        inverse = Reciprocate(sc.sin);
        const bool up = sc.cos > value;
        const Fixed d = ExactTrig::Mul(up ? sc.cos - value : value - sc.cos, inverse.r) << inverse.shift;
        theta = up ? theta + d : (d > theta ? 0 : theta - d);
        if (theta > ExactTrig::HALF_PI) theta = ExactTrig::HALF_PI;
        if (d < (static_cast<Fixed>(1) << (kF - 60))) break;
    }
    return theta;
}

// The start for acos(previous + delta) from theta = acos(previous) and 1 / sin theta: the Taylor
// series of acos to its third power,
//   theta − u − previous / 2 · u² / s − (1 + 2 previous²) / 6 · u³ / s²,  u = delta / s.
// Every term of the series is negative, so the start lies above the root; away from 1 it is
// within about 2^-70 and one Newton step settles it.
Fixed AcosStart(Fixed theta, Fixed previous, Fixed delta, const Reciprocal& inverse) {
    const auto overS = [&inverse](Fixed x) { return ExactTrig::Mul(x, inverse.r) << inverse.shift; };
    const Fixed u = overS(delta);
    const Fixed second = overS(ExactTrig::Mul(previous >> 1, ExactTrig::Mul(u, u)));
    const Fixed cubeOverS = overS(ExactTrig::Mul(ExactTrig::Mul(u, u), u));
    const Fixed third = overS(ExactTrig::Mul(
        ExactTrig::Mul(kOne + 2 * ExactTrig::Mul(previous, previous), kInverse[6]), cubeOverS));
    const Fixed fall = u + second + third;
    return fall < theta ? theta - fall : theta;
}

// The double nearest value × 2^exponent, scaled by 2^32 and truncated. value approximates an
// exact number to within 2^-96 of itself (the computation keeps some 110 bits); unsettled counts
// the values with a rounding boundary of the double within 2^-95 of them, where the exact number
// might give another entry.
int64_t RawOfDouble(Fixed value, int exponent, int& unsettled) {
    if (value == 0) return 0;
    // Normalised to the top bit 127: a 53-bit significand over 75 bits of rest.
    const int width = BitWidth(value);
    const Fixed n = value << (128 - width);
    uint64_t significand = static_cast<uint64_t>(n >> 75);
    const Fixed rest = n & ((static_cast<Fixed>(1) << 75) - 1);
    const Fixed half = static_cast<Fixed>(1) << 74;
    if ((rest > half ? rest - half : half - rest) <= (static_cast<Fixed>(1) << 33)) ++unsettled;
    if (rest > half || (rest == half && (significand & 1) != 0)) ++significand;  // may reach 2^53
    const int shift = width - 53 + exponent + 32;
    if (shift >= 0) return static_cast<int64_t>(significand << shift);
    return -shift >= 64 ? 0 : static_cast<int64_t>(significand >> -shift);
}

}  // namespace

const Fixed ExactTrig::HALF_PI =
    (static_cast<Fixed>(0x6487ed5110b4611aULL) << 64) | static_cast<Fixed>(0x62633145c06e0e68ULL);

ExactTrig::SinCosResult ExactTrig::SinCos(Fixed angle) {
    const Grid& grid = TheGrid();
    int k = static_cast<int>(angle >> (kF - kGridBits));
    if (k >= kGridSize) k = kGridSize - 1;
    const Fixed b = angle - (static_cast<Fixed>(k) << (kF - kGridBits));  // below 2^-11
    const Fixed b2 = Mul(b, b);
    // The remainder's series, Horner in b²; the first terms left out, b^11 / 11! and
    // b^10 / 10!, are below 2^-136.
    const auto& f = kInverseFactorial;
    const Fixed sinB = Mul(b, f[1] - Mul(b2, f[3] - Mul(b2, f[5] - Mul(b2, f[7] - Mul(b2, f[9])))));
    const Fixed cosB = f[0] - Mul(b2, f[2] - Mul(b2, f[4] - Mul(b2, f[6] - Mul(b2, f[8]))));
    const SinCosResult& g = grid.at[k];
    const Fixed cosPlus = Mul(g.cos, cosB), cosMinus = Mul(g.sin, sinB);
    return {Mul(g.sin, cosB) + Mul(g.cos, sinB), cosPlus > cosMinus ? cosPlus - cosMinus : 0};
}

Fixed ExactTrig::Acos(Fixed value) {
    if (value >= kOne) return 0;
    Reciprocal inverse{};
    return AcosFrom(value, HALF_PI, inverse);
}

int64_t ExactTrig::TruncatedDoubleRaw(Fixed value, int exponent) {
    int unsettled = 0;
    return RawOfDouble(value, exponent, unsettled);
}

Fixed ExactTrig::LutAngle(int i) {
    // 3.141592653589793 is 7074237752028440 × 2^-51; the product needs at most 71 bits.
    int exponent = -51;
    Fixed m =
        RoundToBits(static_cast<Fixed>(static_cast<unsigned>(i)) * 7074237752028440ULL, false, 53, exponent);
    exponent -= 1;  // × 0.5
    // ÷ 205886 to 78 quotient bits by two 64-bit divisions (m has at most 53 bits), then round.
    const uint64_t high = static_cast<uint64_t>(m) << 11;
    const uint64_t quotientHigh = high / kSteps;
    const uint64_t low = (high % kSteps) << 32;
    const uint64_t quotientLow = low / kSteps;
    const Fixed quotient = (static_cast<Fixed>(quotientHigh) << 32) | quotientLow;
    exponent -= 11 + 32;
    m = RoundToBits(quotient, low % kSteps != 0, 53, exponent);
    return ToFixed(m, exponent);
}

Fixed ExactTrig::LutCosine(int i) {
    // i < 2^18, so i × 2^45 fits 64 bits and the quotient keeps at least 27 bits.
    const uint64_t n = static_cast<uint64_t>(i) << 45;
    int exponent = -45;
    const Fixed m = RoundToBits(n / kSteps, n % kSteps != 0, 24, exponent);
    return ToFixed(m, exponent);
}

int ExactTrig::BuildLuts(int64_t* sinLut, int64_t* acosLut, int64_t* tanLut) {
    int unsettled = 0;
    sinLut[0] = 0;
    tanLut[0] = 0;
    for (int i = 1; i < kSteps; ++i) {
        const SinCosResult sc = SinCos(LutAngle(i));
        sinLut[i] = RawOfDouble(sc.sin, -kF, unsettled);
        // tan = sin × (1 / cos).
        const Reciprocal inv = Reciprocate(sc.cos);
        const Fixed tan = Mul(sc.sin, inv.r);
        tanLut[i] = RawOfDouble(tan, inv.shift - kF, unsettled);
    }
    // sin of the double nearest π/2 rounds to 1.0; the tangent there is the largest raw value.
    const Fixed sinTop = SinCos(LutAngle(kSteps)).sin;
    sinLut[kSteps] = RawOfDouble(sinTop, -kF, unsettled);
    tanLut[kSteps] = FInt::MAX_VALUE;

    // Each root starts from the previous one by the series above.
    Fixed theta = HALF_PI;
    Reciprocal inverse{kOne, 0};  // 1 / sin(π/2)
    Fixed previous = 0;
    acosLut[0] = RawOfDouble(theta, -kF, unsettled);
    for (int i = 1; i < kSteps; ++i) {
        const Fixed value = LutCosine(i);
        theta = AcosFrom(value, AcosStart(theta, previous, value - previous, inverse), inverse);
        previous = value;
        acosLut[i] = RawOfDouble(theta, -kF, unsettled);
    }
    acosLut[kSteps] = 0;  // acos 1
    return unsettled;
}

}  // namespace naval
