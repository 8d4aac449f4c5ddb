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

namespace {

// ---- The quick path: 64-bit fixed point, each entry checked against its rounding boundaries ----
//
// An entry is floor(double(v) × 2^32) for the exact value v. With an approximation t of v within
// e, and d the double nearest v (within half a double step h of v), the entry is floor(t × 2^32)
// whenever no multiple of 2^-32 lies within e + h of t: the rounding to a double cannot cross one
// (each is a double itself). Nearly every entry passes; the rest take the 126-bit path above.

using U64 = uint64_t;
using U128 = unsigned __int128;

U64 MulHigh(U64 a, U64 b) {
    return static_cast<U64>((static_cast<U128>(a) * b) >> 64);
}

// Units of 2^-64 of the computed sines and cosines: a few truncations (each below one unit) and
// the grid's own rounding, with room to spare.
constexpr U64 kSinCosError = 64;

// The grid of the 126-bit path, in 2^-64 units (its cosine of 0 just below 1).
struct QuickGrid {
    std::array<U64, kGridSize> sin{}, cos{};
    QuickGrid() {
        const Grid& g = TheGrid();
        for (int k = 0; k < kGridSize; ++k) {
            sin[k] = static_cast<U64>(g.at[k].sin >> (kF - 64));
            const Fixed c = g.at[k].cos >> (kF - 64);
            cos[k] = c >> 64 != 0 ? ~U64{0} : static_cast<U64>(c);
        }
    }
};

const QuickGrid& TheQuickGrid() {
    static const QuickGrid grid;
    return grid;
}

struct QuickSinCos {
    U64 sin;
    U64 cos;
};

// sin and cos of k / 2048 + b, b below 2^-11 in 2^-64 units, both strictly inside 0 … 1: the
// remainder's series to b^5 and b^4 (the next terms are below 2^-75).
QuickSinCos QuickSinCosAt(const QuickGrid& grid, int k, U64 b) {
    constexpr U64 kSixth = 0x2AAAAAAAAAAAAAAAULL;   // 1/6
    constexpr U64 kOver20 = 0x0CCCCCCCCCCCCCCCULL;  // 1/20
    constexpr U64 kOver24 = 0x0AAAAAAAAAAAAAAAULL;  // 1/24
    const U64 b2 = MulHigh(b, b);
    const U64 sinB = b - MulHigh(b, MulHigh(MulHigh(b2, kSixth), ~U64{0} - MulHigh(b2, kOver20)));
    const U64 oneMinusCosB = (b2 >> 1) - MulHigh(MulHigh(b2, b2), kOver24);
    const U64 gs = grid.sin[k], gc = grid.cos[k];
    return {gs - MulHigh(gs, oneMinusCosB) + MulHigh(gc, sinB),
            gc - MulHigh(gc, oneMinusCosB) - MulHigh(gs, sinB)};
}

// floor(t × 2^32) of t in 2^-64 units (t × 2^-64 below 2^64 × 2^-32), or -1 when a multiple of
// 2^-32 lies within `margin` units of t.
int64_t SettledRaw(U128 t, U64 margin) {
    const U64 low = static_cast<U64>(t) & 0xFFFFFFFFULL;
    if (margin >= (U64{1} << 31) || low <= margin || low >= (U64{1} << 32) - margin) return -1;
    return static_cast<int64_t>(t >> 32);
}

// t as a double to within a few of its units in the last place, without the library's slow 128-bit
// conversion: only bounds with room to spare are formed from it.
double NearDouble(U128 t) {
    const int width = BitWidth(t);
    const int shift = width > 63 ? width - 63 : 0;
    const double top = static_cast<double>(static_cast<int64_t>(static_cast<U64>(t >> shift)));
    return top * std::bit_cast<double>(static_cast<U64>(1023 + shift) << 52);
}

// Half a double's step at t (2^-64 units), at least one unit.
U64 HalfDoubleStep(U128 t) {
    const int width = BitWidth(t);
    return width > 54 ? U64{1} << (width - 54) : 1;
}

// A positive double below 4 in 2^-64 units, rounded down.
U128 SixtyFourths(double x) {
    const U64 bits = std::bit_cast<U64>(x);
    const U64 significand = (bits & ((U64{1} << 52) - 1)) | (U64{1} << 52);
    const int shift = static_cast<int>(bits >> 52) - 1075 + 64;
    return shift >= 0 ? static_cast<U128>(significand) << shift : static_cast<U128>(significand >> -shift);
}

// The 126-bit path's entries for one index.
int64_t ExactSin(int i, int& unsettled) {
    return RawOfDouble(ExactTrig::SinCos(ExactTrig::LutAngle(i)).sin, -kF, unsettled);
}

int64_t ExactTan(int i, int& unsettled) {
    const ExactTrig::SinCosResult sc = ExactTrig::SinCos(ExactTrig::LutAngle(i));
    const Reciprocal inv = Reciprocate(sc.cos);
    return RawOfDouble(ExactTrig::Mul(sc.sin, inv.r), inv.shift - kF, unsettled);
}

// From `above`, an angle at or above the root.
int64_t ExactAcos(int i, Fixed above, int& unsettled) {
    Reciprocal inverse{};
    const Fixed start = above > ExactTrig::HALF_PI ? ExactTrig::HALF_PI : above;
    return RawOfDouble(AcosFrom(ExactTrig::LutCosine(i), start, inverse), -kF, unsettled);
}

}  // namespace

ExactTrig::Entries ExactTrig::ExactEntries(int i) {
    int unsettled = 0;
    return {ExactSin(i, unsettled), ExactAcos(i, HALF_PI, unsettled), ExactTan(i, unsettled)};
}

int ExactTrig::BuildLuts(int64_t* sinLut, int64_t* acosLut, int64_t* tanLut) {
    int unsettled = 0;
    const QuickGrid& grid = TheQuickGrid();
    sinLut[0] = 0;
    tanLut[0] = 0;
    // sin and tan of entry i.
    const auto sinTan = [&](int i) {
        // The argument in 2^-64 units (floor; the angle's last bits lie above 2^-71): the processor's
        // IEEE arithmetic forms it in a few operations, the same on every target (each basic
        // operation rounds correctly; LutAngle emulates it for the exact path).
        const U128 angle = SixtyFourths(((static_cast<double>(i) * 3.141592653589793) * 0.5) / 205886.0);
        const QuickSinCos sc = QuickSinCosAt(grid, static_cast<int>(angle >> 53),
                                             static_cast<U64>(angle) & ((U64{1} << 53) - 1));
        int64_t s = SettledRaw(sc.sin, kSinCosError + 2 + HalfDoubleStep(sc.sin));
        if (s < 0) s = ExactSin(i, unsettled);
        sinLut[i] = s;
        // tan = sin / cos to 2^-64; each operand's error weighs by the quotient over that operand.
        const U128 tan = (static_cast<U128>(sc.sin) << 64) / sc.cos;
        const double spread = NearDouble(tan) * (2 * kSinCosError + 4) /
                              static_cast<double>(sc.cos < sc.sin ? sc.cos : sc.sin) * 1.01;
        int64_t t =
            spread >= 0x1p31 ? -1 : SettledRaw(tan, static_cast<U64>(spread) + 2 + HalfDoubleStep(tan));
        if (t < 0) t = ExactTan(i, unsettled);
        tanLut[i] = t;
    };

    // Each root by Newton's method from the previous one, θ in 2^-62 units: with c = cos θ and
    // s = sin θ, θ moves by (c − q) / s; a step d leaves about d² cot θ / 2. The doubles only
    // steer the steps; the residual c − q is exact to the sine's and cosine's error.
    constexpr double kUnits = 0x1p62;
    constexpr U64 kFractionMask = (U64{1} << 51) - 1;  // below 2^-11 in 2^-62 units
    U64 theta = static_cast<U64>(HALF_PI >> (kF - 62));
    double inverseSin = 0x1p-64;  // 1 / sin θ in 2^-64 units
    U64 previous = 0;
    acosLut[0] = RawOfDouble(HALF_PI, -kF, unsettled);
    const auto acos = [&](int i) {
        // The single-precision quotient, exact in 2^-64 units (a float above 2^-18).
        const U64 q = static_cast<U64>(
            SixtyFourths(static_cast<double>(static_cast<float>(i) / static_cast<float>(kSteps))));
        // The first step from the previous root uses its sine.
        theta -= static_cast<U64>(static_cast<double>(q - previous) * inverseSin * kUnits);
        previous = q;
        QuickSinCos sc{};
        bool settled = false;
        for (int step = 0; step < 8 && !settled; ++step) {
            sc = QuickSinCosAt(grid, static_cast<int>(theta >> 51), (theta & kFractionMask) << 2);
            inverseSin = 1.0 / static_cast<double>(sc.sin);
            const double d = static_cast<double>(static_cast<int64_t>(sc.cos - q)) * inverseSin;
            theta += static_cast<U64>(static_cast<int64_t>(d * kUnits));
            settled = d * d * static_cast<double>(sc.cos) * inverseSin < 0x1p-68;
        }
        // The residual's error over the sine, the last step's remainder and θ's own units, in 2^-64
        // units; half a double's step.
        const double spread = (kSinCosError + 4) * 0x1p64 * inverseSin * 1.01 + 16;
        const U128 theta64 = static_cast<U128>(theta) << 2;
        int64_t a = settled && spread < 0x1p31
                        ? SettledRaw(theta64, static_cast<U64>(spread) + HalfDoubleStep(theta64))
                        : -1;
        // A settled θ is far within 2^-40 of the root; the exact path starts above it.
        if (a < 0)
            a = ExactAcos(
                i,
                settled ? (static_cast<Fixed>(theta) << (kF - 62)) + (static_cast<Fixed>(1) << (kF - 40))
                        : HALF_PI,
                unsettled);
        acosLut[i] = a;
    };
    // One loop for both: each root starts from the one before, a chain of waits that the
    // processor fills with the independent sine and tangent work beside it.
    for (int i = 1; i < kSteps; ++i) {
        acos(i);
        sinTan(i);
    }
    // sin of the double nearest π/2 rounds to 1.0; the tangent there is the largest raw value.
    sinLut[kSteps] = RawOfDouble(SinCos(LutAngle(kSteps)).sin, -kF, unsettled);
    tanLut[kSteps] = FInt::MAX_VALUE;
    acosLut[kSteps] = 0;  // acos 1
    return unsettled;
}

}  // namespace naval
