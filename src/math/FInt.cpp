#include "math/FInt.h"

#include "math/ExactTrig.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace naval {

namespace {

constexpr int kLutSteps = FInt::LUT_SIZE - 1;  // 205886 steps over a quarter turn

// Built in integers from their defining double-precision formulas (ExactTrig), so no math
// library takes part; a test pins a hash of each. The build writes them once and embeds them
// (TrigTablesWriter); a build without them builds them here on first use.
#ifdef NAVAL_EMBEDDED_TRIG_TABLES
}  // namespace
}  // namespace naval
extern "C" const int64_t naval_trig_tables[];
namespace naval {
namespace {
static_assert(std::endian::native == std::endian::little, "the embedded tables are little-endian");

struct Luts {
    const int64_t* sin = naval_trig_tables;
    const int64_t* acos = naval_trig_tables + FInt::LUT_SIZE;
    const int64_t* tan = naval_trig_tables + 2 * FInt::LUT_SIZE;
};
#else
struct Luts {
    std::unique_ptr<int64_t[]> sinOwned{new int64_t[FInt::LUT_SIZE]};
    std::unique_ptr<int64_t[]> acosOwned{new int64_t[FInt::LUT_SIZE]};
    std::unique_ptr<int64_t[]> tanOwned{new int64_t[FInt::LUT_SIZE]};
    const int64_t* sin = sinOwned.get();
    const int64_t* acos = acosOwned.get();
    const int64_t* tan = tanOwned.get();

    Luts() { FInt::BuildLuts(sinOwned.get(), acosOwned.get(), tanOwned.get()); }
};
#endif

const Luts& Tables() {
    static const Luts luts;
    return luts;
}

// Floating-point scaling with saturation: a magnitude of 2^31 or more is out of
// range and saturates instead of converting out of range (UB in C++).
template <typename F>
FInt ScaleToFInt(F scaled) {
    if (std::isnan(scaled)) return FInt::NaN;
    constexpr F kLimit = static_cast<F>(9223372036854775808.0);  // 2^63
    if (scaled >= kLimit) return FInt::MaxValue;
    if (scaled <= -kLimit) return FInt::MinValue;
    return FInt::FromRaw(static_cast<int64_t>(scaled));
}

}  // namespace

void FInt::BuildLuts(int64_t* sinLut, int64_t* acosLut, int64_t* tanLut) {
    (void)ExactTrig::BuildLuts(sinLut, acosLut, tanLut);
}

void FInt::PrepareLuts() {
    (void)Tables();
}

const int64_t* FInt::SinLut() {
    return Tables().sin;
}
const int64_t* FInt::AcosLut() {
    return Tables().acos;
}
const int64_t* FInt::TanLut() {
    return Tables().tan;
}

FInt FInt::FromFloat(float value) {
    return ScaleToFInt<float>(value * 4294967296.0f);
}

FInt FInt::FromDouble(double value) {
    return ScaleToFInt<double>(value * 4294967296.0);
}

bool FInt::TryFromDecimal(std::string_view text, FInt& out) {
    size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
    unsigned __int128 whole = 0;
    bool anyDigit = false;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // Held just past 2^31 once beyond it: the value saturates below anyway.
        if (whole <= (static_cast<unsigned __int128>(1) << 32))
            whole = whole * 10 + static_cast<unsigned>(text[pos] - '0');
        ++pos;
        anyDigit = true;
    }
    // Up to 28 fraction digits, the precision of a decimal; further digits are
    // below the last raw bit's reach and are dropped (truncation).
    unsigned __int128 fraction = 0;
    unsigned __int128 scale = 1;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (digits < 28) {
                fraction = fraction * 10 + static_cast<unsigned>(text[pos] - '0');
                scale *= 10;
                ++digits;
            }
            anyDigit = true;
            ++pos;
        }
    }
    if (!anyDigit || pos != text.size()) return false;
    // 10^28 * 2^32 < 2^126: no overflow.
    const unsigned __int128 magnitude = (whole << 32) + ((fraction << 32) / scale);
    // Magnitudes of 2^31 and more saturate, as the float conversions do (-2^31 is MinValue itself).
    constexpr unsigned __int128 kLimit = static_cast<unsigned __int128>(1) << 63;
    if (magnitude >= kLimit) {
        out = negative ? MinValue : MaxValue;
        return true;
    }
    const uint64_t low = static_cast<uint64_t>(magnitude);
    out = FromRaw(static_cast<int64_t>(negative ? 0 - low : low));
    return true;
}

FInt FInt::FromDecimal(std::string_view text) {
    FInt result;
    return TryFromDecimal(text, result) ? result : Zero;
}

std::string FInt::ToDecimal() const {
    const uint64_t magnitude = Magnitude(raw_);
    char buffer[64];  // sign, 10 integer digits, point, at most 32 fraction digits
    int len = std::snprintf(buffer, sizeof buffer, "%s%llu", raw_ < 0 ? "-" : "",
                            static_cast<unsigned long long>(magnitude >> 32));
    uint64_t fraction = magnitude & 0xFFFFFFFFULL;
    if (fraction != 0) buffer[len++] = '.';
    // Each step multiplies by 10; 2^32 * 10 fits comfortably in 64 bits.
    while (fraction != 0) {
        fraction *= 10;
        buffer[len++] = static_cast<char>('0' + (fraction >> 32));
        fraction &= 0xFFFFFFFFULL;
    }
    return std::string(buffer, static_cast<size_t>(len));
}

std::string FInt::ToString() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(ToFloat()));
    return buffer;
}

FInt FInt::OverflowAdd(FInt x, FInt y) {
    const int64_t sum = FastAdd(x, y).raw_;
    if (((~(x.raw_ ^ y.raw_) & (x.raw_ ^ sum)) & MIN_VALUE) != 0) {
        return FromRaw(x.raw_ > 0 ? MAX_VALUE : MIN_VALUE);
    }
    return FromRaw(sum);
}

FInt FInt::OverflowSub(FInt x, FInt y) {
    const int64_t diff = FastSub(x, y).raw_;
    if ((((x.raw_ ^ y.raw_) & (x.raw_ ^ diff)) & MIN_VALUE) != 0) {
        return FromRaw(x.raw_ < 0 ? MIN_VALUE : MAX_VALUE);
    }
    return FromRaw(diff);
}

FInt FInt::OverflowMul(FInt x, FInt y) {
    const int64_t xl = x.raw_;
    const int64_t yl = y.raw_;
    const uint64_t xlo = static_cast<uint64_t>(xl) & 0xFFFFFFFFULL;
    const int64_t xhi = xl >> 32;
    const uint64_t ylo = static_cast<uint64_t>(yl) & 0xFFFFFFFFULL;
    const int64_t yhi = yl >> 32;

    const uint64_t lolo = xlo * ylo;
    // Signed 32x32 products that may exceed int64 only in sign-extended form;
    // computed modulo 2^64 as the reference does.
    const int64_t lohi = static_cast<int64_t>(xlo * static_cast<uint64_t>(yhi));
    const int64_t hilo = static_cast<int64_t>(static_cast<uint64_t>(xhi) * ylo);
    const int64_t hihi = xhi * yhi;  // |xhi|,|yhi| <= 2^31: fits

    const int64_t loResult = static_cast<int64_t>(lolo >> 32);
    const int64_t midResult1 = lohi;
    const int64_t midResult2 = hilo;
    const int64_t hiResult = static_cast<int64_t>(static_cast<uint64_t>(hihi) << 32);

    bool overflow = false;
    int64_t sum = AddOverflowHelper(loResult, midResult1, overflow);
    sum = AddOverflowHelper(sum, midResult2, overflow);
    sum = AddOverflowHelper(sum, hiResult, overflow);

    const bool opSignsEqual = ((xl ^ yl) & MIN_VALUE) == 0;
    if (opSignsEqual) {
        if (sum < 0 || (overflow && xl > 0)) return MaxValue;
    } else {
        if (sum > 0) return MinValue;
    }

    const int64_t topCarry = hihi >> 32;
    if (topCarry != 0 && topCarry != -1) return opSignsEqual ? MaxValue : MinValue;

    if (!opSignsEqual) {
        int64_t posOp, negOp;
        if (xl > yl) {
            posOp = xl;
            negOp = yl;
        } else {
            posOp = yl;
            negOp = xl;
        }
        if (sum > negOp && negOp < -ONE && posOp > ONE) return MinValue;
    }
    return FromRaw(sum);
}

// The classic digit-by-digit root (two passes of 32 result bits) gives the
// integer nearest to sqrt(raw * 2^32), and so does this: a hardware estimate of
// the root, then exact 128-bit integer corrections. The estimate only picks the
// starting point; the corrections alone decide every bit of the result, so it
// is the same on every machine. It is several times faster than the loop; the
// differential test holds the two equal.
FInt FInt::Sqrt(FInt x) {
    if (x.raw_ < 0) throw std::out_of_range("x: Negative value passed to Sqrt");
    using u128 = unsigned __int128;
    const u128 n = static_cast<u128>(static_cast<uint64_t>(x.raw_)) << 32;  // < 2^95
    // sqrt(raw * 2^32) = sqrt(raw) * 2^16; within a few units of the root.
    uint64_t r = static_cast<uint64_t>(std::sqrt(static_cast<double>(x.raw_)) * 65536.0);
    while (static_cast<u128>(r) * r > n) --r;
    while (static_cast<u128>(r + 1) * (r + 1) <= n) ++r;
    // r = floor(sqrt(n)); round up when n > (r + 1/2)^2, that is n - r^2 > r
    // (an exact half cannot occur for integers).
    if (n - static_cast<u128>(r) * r > r) ++r;
    return FromRaw(static_cast<int64_t>(r));
}

bool FInt::SqrtAtMost(FInt x, FInt limit) {
    if (x.raw_ < 0) throw std::out_of_range("x: Negative value passed to Sqrt");
    if (limit.raw_ < 0) return false;
    using u128 = unsigned __int128;
    const u128 n = static_cast<u128>(static_cast<uint64_t>(x.raw_)) << 32;
    const uint64_t k = static_cast<uint64_t>(limit.raw_);
    return n <= static_cast<u128>(k) * k + k;  // k < 2^63: no overflow
}

// ---- Trigonometry ----------------------------------------------------------

int64_t FInt::ClampSinValue(int64_t angle, bool& flipHorizontal, bool& flipVertical) {
    int64_t c2 = angle % PI_TIMES_2;
    if (angle < 0) c2 += PI_TIMES_2;  // also for an exact negative multiple: folds to 2*pi
    flipVertical = c2 >= PI;
    int64_t cp = c2;
    while (cp >= PI) cp -= PI;
    flipHorizontal = cp >= PI_OVER_2;
    return flipHorizontal ? cp - PI_OVER_2 : cp;
}

FInt FInt::Sin(FInt x) {
    bool flipH, flipV;
    const int64_t c = ClampSinValue(x.raw_, flipH, flipV);
    const int index = Round(FastMul(FromRaw(c), LutInterval)).ToInt();
    const int64_t* lut = SinLut();
    const int64_t v = flipH ? lut[kLutSteps - index] : lut[index];
    return FromRaw(flipV ? -v : v);
}

FInt FInt::FastSin(FInt x) {
    bool flipH, flipV;
    const int64_t c = ClampSinValue(x.raw_, flipH, flipV);
    uint32_t index = static_cast<uint32_t>(static_cast<uint64_t>(c) >> 15);
    if (index > static_cast<uint32_t>(kLutSteps)) index = kLutSteps;
    const int64_t* lut = SinLut();
    const int64_t v = flipH ? lut[kLutSteps - index] : lut[index];
    return FromRaw(flipV ? -v : v);
}

FInt FInt::Cos(FInt x) {
    const int64_t r = x.raw_;
    return Sin(FromRaw(r > 0 ? r - PI - PI_OVER_2 : r + PI_OVER_2));
}

FInt FInt::FastCos(FInt x) {
    const int64_t r = x.raw_;
    return FastSin(FromRaw(r > 0 ? r - PI - PI_OVER_2 : r + PI_OVER_2));
}

FInt FInt::Tan(FInt x) {
    int64_t cp = x.raw_ % PI;
    bool flip = cp < 0;
    if (cp < 0) cp = -cp;
    if (cp > PI_OVER_2) {
        flip = !flip;
        cp = PI - cp;
    }
    const FInt rawIndex = FastMul(FromRaw(cp), LutInterval);
    const FInt rounded = Round(rawIndex);
    const FInt indexError = FastSub(rawIndex, rounded);
    const int index = rounded.ToInt();
    int second = index + Sign(indexError);
    if (second > kLutSteps) second = kLutSteps;  // guards the table end; unreachable for cp <= pi/2
    const int64_t* lut = TanLut();
    const FInt nearest = FromRaw(lut[index]);
    const FInt secondValue = FromRaw(lut[second]);
    const FInt v = FastAdd(nearest, FastMul(indexError, Abs(FastSub(nearest, secondValue))));
    return flip ? -v : v;
}

FInt FInt::Acos(FInt value) {
    if (value.raw_ == 0) return PiOver2;
    const bool negative = value.raw_ < 0;
    if (negative) value = -value;
    // Arguments beyond 1 all land on the last table entry (0); clamping first
    // keeps the table index in range and the scaling below from overflowing.
    if (value.raw_ > ONE) value = One;
    const FInt rawIndex = FromRaw(value.raw_ * kLutSteps);
    FInt rounded = Round(rawIndex);
    if (rounded.ToInt() >= LUT_SIZE) rounded = FInt(kLutSteps);
    const int index = rounded.ToInt();
    const FInt indexError = FastSub(rawIndex, rounded);
    int j = index + Sign(indexError);
    if (j > kLutSteps) j = kLutSteps;
    const int64_t* lut = AcosLut();
    const FInt nearest = FromRaw(lut[index]);
    const FInt second = FromRaw(lut[j]);
    const FInt v = FastSub(nearest, FastMul(indexError, Abs(FastSub(nearest, second))));
    return negative ? FastSub(Pi, v) : v;
}

FInt FInt::Atan2(FInt y, FInt x) {
    if (x.raw_ == 0) {
        if (y.raw_ > 0) return PiOver2;
        if (y.raw_ == 0) return Zero;
        return -PiOver2;
    }
    constexpr FInt k = FromRaw(1202590844LL);  // about 0.28
    const FInt z = y / x;
    if (Abs(z) < One) {
        const FInt p = (k * z) * z;
        const FInt atan = z / (One + p);
        if (x.raw_ < 0) return y.raw_ < 0 ? atan - Pi : atan + Pi;
        return atan;
    }
    // Steep directions: z * z would wrap past 2^31 and throw the angle far out
    // of range. There z / (z^2 + k) equals 1 / z to well below the last raw bit.
    const __int128 zz = static_cast<__int128>(z.raw_) * z.raw_;
    const bool squareOverflows = (zz >> 32) + k.raw_ > static_cast<__int128>(MAX_VALUE);
    FInt atan;
    if (squareOverflows) {
        atan = PiOver2 - One / z;
    } else {
        const FInt p = (k * z) * z;
        if (One + p == MaxValue) return y.raw_ < 0 ? -PiOver2 : PiOver2;
        atan = PiOver2 - z / (z * z + k);
    }
    return y.raw_ < 0 ? atan - Pi : atan;
}

}  // namespace naval
