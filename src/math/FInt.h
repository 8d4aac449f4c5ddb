#pragma once

// FInt: the number of the battle simulation. A signed 64-bit raw value with 32
// fraction bits (raw 2^32 is 1.0). Every operation except the float/double/text
// conversions is integer-only and reproduces the same bits on every machine, so
// lockstep clients and replays agree. Arithmetic is done on unsigned and 128-bit
// integers: wrap-around is intended and must never be signed-overflow UB.

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace naval {

class FInt {
  public:
    // Raw-representation constants.
    static constexpr int64_t MAX_VALUE = INT64_MAX;
    static constexpr int64_t MIN_VALUE = INT64_MIN;
    static constexpr int NUM_BITS = 64;
    static constexpr int FRACTIONAL_PLACES = 32;
    static constexpr int64_t ONE = 4294967296LL;
    static constexpr int64_t TEN = 42949672960LL;
    static constexpr int64_t HALF = 2147483648LL;
    static constexpr int64_t PI_TIMES_2 = 26986075409LL;
    static constexpr int64_t PI = 13493037704LL;
    static constexpr int64_t PI_OVER_2 = 6746518852LL;
    static constexpr int LUT_SIZE = 205887;

    // The decimal value of raw 1 (2^-32), as text.
    static constexpr std::string_view Precision = "0.00000000023283064365386962890625";

    static const FInt MaxValue, MinValue, One, Ten, Half, Zero;
    static const FInt PositiveInfinity, NegativeInfinity, NaN;
    static const FInt EN1, EN2, EN3, EN4, EN5, EN6, EN7, EN8, Epsilon;
    static const FInt Pi, PiOver2, PiTimes2, PiInv, PiOver2Inv;
    static const FInt Deg2Rad, Rad2Deg, LutInterval;

    constexpr FInt() = default;

    // Whole numbers: raw = value * 2^32 modulo 2^64 (only the low 32 bits of a
    // 64-bit value survive as the integer part).
    template <std::integral T>
    requires(!std::same_as<T, bool>) constexpr FInt(
        T value)  // NOLINT(google-explicit-constructor): whole numbers mix freely
        : raw_(static_cast<int64_t>(static_cast<uint64_t>(static_cast<int64_t>(value)) << 32)) {}

    // Exact scaling in the source precision, then truncation. Kept explicit so
    // that floating point never slips into battle arithmetic unnoticed.
    explicit FInt(float value) : raw_(FromFloat(value).raw_) {}
    explicit FInt(double value) : raw_(FromDouble(value).raw_) {}

    static constexpr FInt FromRaw(int64_t rawValue) {
        FInt f;
        f.raw_ = rawValue;
        return f;
    }
    // Magnitudes of 2^31 and more saturate to MaxValue/MinValue; NaN gives the
    // NaN sentinel.
    static FInt FromFloat(float value);
    static FInt FromDouble(double value);
    // A decimal literal ("-0.3183098861837906715377675267"), scaled exactly and
    // truncated toward zero; magnitudes of 2^31 and more saturate to
    // MaxValue/MinValue. Returns false on text that is not a decimal number.
    static bool TryFromDecimal(std::string_view text, FInt& out);
    static FInt FromDecimal(std::string_view text);  // Zero on bad text

    constexpr int64_t RawValue() const { return raw_; }

    // Conversions out.
    constexpr int64_t ToLong() const { return raw_ >> 32; }
    constexpr int ToInt() const { return static_cast<int>(raw_ >> 32); }
    static constexpr int ToInt(FInt x) { return x.ToInt(); }
    float ToFloat() const { return static_cast<float>(raw_) * 2.3283064365386962890625e-10f; }
    static float ToFloat(FInt x) { return x.ToFloat(); }
    double ToDouble() const { return static_cast<double>(raw_) * 2.3283064365386962890625e-10; }
    std::string ToDecimal() const;  // exact decimal text of raw / 2^32
    std::string ToString() const;   // general format, 7 significant digits
    explicit operator int64_t() const { return ToLong(); }
    explicit operator float() const { return ToFloat(); }
    explicit operator double() const { return ToDouble(); }

    // Arithmetic. + and - wrap; * keeps the floor of the exact product and wraps.
    static constexpr FInt FastAdd(FInt x, FInt y) {
        return FromRaw(static_cast<int64_t>(static_cast<uint64_t>(x.raw_) + static_cast<uint64_t>(y.raw_)));
    }
    static constexpr FInt FastSub(FInt x, FInt y) {
        return FromRaw(static_cast<int64_t>(static_cast<uint64_t>(x.raw_) - static_cast<uint64_t>(y.raw_)));
    }
    static constexpr FInt FastMul(FInt x, FInt y) {
        const unsigned __int128 p = static_cast<unsigned __int128>(static_cast<__int128>(x.raw_) * y.raw_);
        // Bits 32..95 of the 128-bit product: the floor of product / 2^32, wrapped.
        // Spelled as two shifts so compilers avoid the slow double-shift form.
        const uint64_t lo = static_cast<uint64_t>(p);
        const uint64_t hi = static_cast<uint64_t>(p >> 64);
        return FromRaw(static_cast<int64_t>((lo >> 32) | (hi << 32)));
    }
    static FInt OverflowAdd(FInt x, FInt y);
    static FInt OverflowSub(FInt x, FInt y);
    static FInt OverflowMul(FInt x, FInt y);
    static constexpr FInt Divide(FInt x, FInt y);
    // Truncated remainder (sign of x). A divisor of -1 or 0 gives 0: the
    // hardware traps on MIN % -1 and on a zero divisor.
    static constexpr FInt FastMod(FInt x, FInt y) {
        if (y.raw_ == -1 || y.raw_ == 0) return FromRaw(0);
        return FromRaw(x.raw_ % y.raw_);
    }
    static constexpr FInt FastAbs(FInt x) {
        const uint64_t s = static_cast<uint64_t>(x.raw_ >> 63);
        return FromRaw(static_cast<int64_t>((static_cast<uint64_t>(x.raw_) + s) ^ s));
    }
    static constexpr FInt Abs(FInt x) {
        if (x.raw_ == MIN_VALUE) return FromRaw(MAX_VALUE - 1);
        return FromRaw(x.raw_ < 0 ? -x.raw_ : x.raw_);
    }
    static constexpr int Sign(FInt x) { return x.raw_ < 0 ? -1 : (x.raw_ > 0 ? 1 : 0); }
    static constexpr FInt Floor(FInt x) {
        return FromRaw(static_cast<int64_t>(static_cast<uint64_t>(x.raw_) & 0xFFFFFFFF00000000ULL));
    }
    static constexpr FInt Ceiling(FInt x) {
        const bool hasFraction = (x.raw_ & 0xFFFFFFFFLL) != 0;
        return hasFraction ? FastAdd(Floor(x), FromRaw(ONE)) : x;
    }
    // Halves go to the even neighbour.
    static constexpr FInt Round(FInt x) {
        const int64_t fraction = x.raw_ & 0xFFFFFFFFLL;
        const FInt floor = Floor(x);
        if (fraction < HALF) return floor;
        if (fraction > HALF) return FastAdd(floor, FromRaw(ONE));
        return (floor.raw_ & ONE) == 0 ? floor : FastAdd(floor, FromRaw(ONE));
    }
    // Nearest integer to sqrt(raw * 2^32). Throws std::out_of_range for x < 0.
    static FInt Sqrt(FInt x);
    // Sqrt(x) <= limit, without the root: the nearest integer to sqrt(n) is at most k exactly
    // when n <= k^2 + k. Throws like Sqrt for x < 0.
    static bool SqrtAtMost(FInt x, FInt limit);

    static constexpr int64_t AddOverflowHelper(int64_t x, int64_t y, bool& overflow) {
        const int64_t sum = static_cast<int64_t>(static_cast<uint64_t>(x) + static_cast<uint64_t>(y));
        overflow |= ((x ^ y ^ sum) & MIN_VALUE) != 0;
        return sum;
    }
    // x must not be 0.
    static constexpr int CountLeadingZeroes(uint64_t x) { return std::countl_zero(x); }

    // Trigonometry over the lookup tables (radians).
    static FInt Sin(FInt x);
    static FInt FastSin(FInt x);
    static FInt Cos(FInt x);
    static FInt FastCos(FInt x);
    static FInt Tan(FInt x);
    static FInt Acos(FInt value);
    static FInt Asin(FInt value) { return FastSub(PiOver2Raw(), Acos(value)); }
    static FInt Atan(FInt y) { return Atan2(y, FromRaw(ONE)); }
    static FInt Atan2(FInt y, FInt x);
    static int64_t ClampSinValue(int64_t angle, bool& flipHorizontal, bool& flipVertical);

    // The three 205,887-entry tables (raw values): written by the build and embedded, or where the
    // build has no writer, generated on first use.
    static const int64_t* SinLut();
    static const int64_t* AcosLut();
    static const int64_t* TanLut();
    // Fills three LUT_SIZE arrays by the tables' defining formulas, in integers (ExactTrig; what
    // the build's writer and first use run; exposed so their cost can be measured).
    static void BuildLuts(int64_t* sinLut, int64_t* acosLut, int64_t* tanLut);
    // Makes the tables ready now (nothing to do when they are embedded; otherwise some 60 ms once
    // per process), so that a battle pays before its first frame rather than in the frame that
    // first needs a tangent.
    static void PrepareLuts();

    // Identity and comparison.
    constexpr bool Equals(FInt other) const { return raw_ == other.raw_; }
    constexpr bool Equals(int64_t OtherRawValue) const { return raw_ == OtherRawValue; }
    constexpr bool More(int64_t OtherRawValue) const { return raw_ > OtherRawValue; }
    constexpr bool MoreEquals(int64_t OtherRawValue) const { return raw_ >= OtherRawValue; }
    constexpr bool Less(int64_t OtherRawValue) const { return raw_ < OtherRawValue; }
    constexpr bool LessEquals(int64_t OtherRawValue) const { return raw_ <= OtherRawValue; }
    constexpr int CompareTo(FInt other) const { return raw_ < other.raw_ ? -1 : (raw_ > other.raw_ ? 1 : 0); }
    constexpr int32_t GetHashCode() const {
        return static_cast<int32_t>(static_cast<uint32_t>(raw_) ^
                                    static_cast<uint32_t>(static_cast<uint64_t>(raw_) >> 32));
    }
    static constexpr bool IsInfinity(FInt x) { return x.raw_ == MAX_VALUE || x.raw_ == MIN_VALUE + 1; }
    static constexpr bool IsNaN(FInt x) { return x.raw_ == MIN_VALUE; }

    friend constexpr bool operator==(FInt a, FInt b) { return a.raw_ == b.raw_; }
    friend constexpr auto operator<=>(FInt a, FInt b) { return a.raw_ <=> b.raw_; }

    friend constexpr FInt operator+(FInt a, FInt b) { return FastAdd(a, b); }
    friend constexpr FInt operator-(FInt a, FInt b) { return FastSub(a, b); }
    friend constexpr FInt operator*(FInt a, FInt b) { return FastMul(a, b); }
    friend constexpr FInt operator/(FInt a, FInt b) { return Divide(a, b); }
    friend constexpr FInt operator%(FInt a, FInt b) { return FastMod(a, b); }
    friend constexpr FInt operator-(FInt a) {
        return a.raw_ == MIN_VALUE ? FromRaw(MAX_VALUE - 1) : FromRaw(-a.raw_);
    }
    friend constexpr FInt operator+(FInt a) { return a; }
    constexpr FInt& operator+=(FInt b) { return *this = *this + b; }
    constexpr FInt& operator-=(FInt b) { return *this = *this - b; }
    constexpr FInt& operator*=(FInt b) { return *this = *this * b; }
    constexpr FInt& operator/=(FInt b) { return *this = *this / b; }
    constexpr FInt& operator%=(FInt b) { return *this = *this % b; }

  private:
    static constexpr FInt PiOver2Raw() { return FromRaw(PI_OVER_2); }
    static constexpr uint64_t Magnitude(int64_t v) {
        return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    }
    // floor((hi * 2^64 + lo) / d), with hi < d so the quotient fits in 64 bits.
    static constexpr uint64_t Div128By64(uint64_t hi, uint64_t lo, uint64_t d) {
#if defined(__x86_64__)
        if (!std::is_constant_evaluated()) {
            uint64_t q, r;
            __asm__("divq %4" : "=a"(q), "=d"(r) : "a"(lo), "d"(hi), "rm"(d) : "cc");
            return q;
        }
#endif
        return static_cast<uint64_t>(((static_cast<unsigned __int128>(hi) << 64) | lo) / d);
    }

    int64_t raw_ = 0;
};

inline constexpr FInt FInt::MaxValue = FInt::FromRaw(9223372036854775806LL);
inline constexpr FInt FInt::MinValue = FInt::FromRaw(-9223372036854775806LL);
inline constexpr FInt FInt::One = FInt::FromRaw(FInt::ONE);
inline constexpr FInt FInt::Ten = FInt::FromRaw(FInt::TEN);
inline constexpr FInt FInt::Half = FInt::FromRaw(FInt::HALF);
inline constexpr FInt FInt::Zero = FInt::FromRaw(0);
inline constexpr FInt FInt::PositiveInfinity = FInt::FromRaw(FInt::MAX_VALUE);
inline constexpr FInt FInt::NegativeInfinity = FInt::FromRaw(FInt::MIN_VALUE + 1);
inline constexpr FInt FInt::NaN = FInt::FromRaw(FInt::MIN_VALUE);
inline constexpr FInt FInt::Pi = FInt::FromRaw(FInt::PI);
inline constexpr FInt FInt::PiOver2 = FInt::FromRaw(FInt::PI_OVER_2);
inline constexpr FInt FInt::PiTimes2 = FInt::FromRaw(FInt::PI_TIMES_2);
// 1/pi and 2/pi from their 28-digit decimals, truncated.
inline constexpr FInt FInt::PiInv = FInt::FromRaw(1367130551LL);
inline constexpr FInt FInt::PiOver2Inv = FInt::FromRaw(2734261102LL);

// Division: |x| * 2^32 / |y| rounded to nearest, halves away from zero, then
// signed; saturates to MaxValue/MinValue; a zero divisor gives -1.0.
//
// The quotient is formed with one extra low bit, Q = floor(|x| * 2^33 / |y|),
// and rounded on it, which equals the classic shift-and-subtract loop bit for
// bit. Q needs more than 64 bits exactly when that loop reports overflow.
constexpr FInt FInt::Divide(FInt x, FInt y) {
    if (y.raw_ == 0) return FromRaw(-ONE);
    const uint64_t a = Magnitude(x.raw_);
    const uint64_t d = Magnitude(y.raw_);
    const bool negative = (x.raw_ ^ y.raw_) < 0;
    const uint64_t hi = a >> 31;
    const uint64_t lo = a << 33;
    if (hi >= d) return negative ? MinValue : MaxValue;
    const uint64_t q = Div128By64(hi, lo, d);
    // q + 1 cannot wrap: q == 2^64 - 1 would need |y| >= 2^33 and |x| > 2^63.
    const uint64_t r = (q + 1) >> 1;
    return FromRaw(negative ? -static_cast<int64_t>(r) : static_cast<int64_t>(r));
}

// Shared values obtained by the division at type set-up.
inline constexpr FInt FInt::EN1 = FInt::Divide(FInt::One, FInt::Ten);
inline constexpr FInt FInt::EN2 = FInt::Divide(FInt::One, FInt(100));
inline constexpr FInt FInt::EN3 = FInt::Divide(FInt::One, FInt(1000));
inline constexpr FInt FInt::EN4 = FInt::Divide(FInt::One, FInt(10000));
inline constexpr FInt FInt::EN5 = FInt::Divide(FInt::One, FInt(100000));
inline constexpr FInt FInt::EN6 = FInt::Divide(FInt::One, FInt(1000000));
inline constexpr FInt FInt::EN7 = FInt::Divide(FInt::One, FInt(10000000));
inline constexpr FInt FInt::EN8 = FInt::Divide(FInt::One, FInt(100000000));
inline constexpr FInt FInt::Epsilon = FInt::EN3;
inline constexpr FInt FInt::Deg2Rad = FInt::Divide(FInt::Pi, FInt(180));
inline constexpr FInt FInt::Rad2Deg = FInt::Divide(FInt(180), FInt::Pi);
inline constexpr FInt FInt::LutInterval = FInt::Divide(FInt(FInt::LUT_SIZE - 1), FInt::PiOver2);

}  // namespace naval
