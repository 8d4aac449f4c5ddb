/*
 * Seeds and runs a Mersenne Twister and maps its 32-bit words to integers, fixed-point numbers and
 * doubles. Seeding fills the state array and leaves mti at N, so the next draw first renews the
 * whole array and then hands out one scrambled word at a time. Every output function goes through
 * genrand_int32, so the order and number of calls decide all later values. To repeat a sequence,
 * use the same seed and make the same calls in the same order.
 */
#include "math/FSRandom.h"

#include <chrono>
#include <climits>
#include <vector>

namespace naval {

namespace {

// Float to int truncation as the x86 conversion does it: NaN and values out
// of range give INT_MIN (a plain cast would be undefined there).
int TruncateToInt(float value) {
    // Written as a negated range test because a NaN fails both comparisons and so lands here too.
    if (!(value >= -2147483648.0f && value < 2147483648.0f)) return INT_MIN;
    return static_cast<int>(value);
}

int WallClockMilliseconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The remainder is taken before the cast, since the full count does not fit an int. Generators
    // seeded within the same millisecond produce the same sequence.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
}

}  // namespace

FSRandom::FSRandom() {
    Initialize();
}

FSRandom::FSRandom(int seed) {
    Initialize(seed);
}

FSRandom::FSRandom(std::span<const int> init) {
    Initialize(init);
}

void FSRandom::Initialize() {
    init_genrand(static_cast<uint32_t>(WallClockMilliseconds()));
}

void FSRandom::Initialize(int seed) {
    init_genrand(static_cast<uint32_t>(seed));
}

void FSRandom::Initialize(std::span<const int> init) {
    // The seeding routine reads key[0] even for an empty key; seed an empty
    // key as the single word 0 instead of reading out of bounds.
    std::vector<uint32_t> key(init.begin(), init.end());
    if (key.empty()) key.push_back(0u);
    init_by_array(key.data(), static_cast<int>(key.size()));
}

FSRandom& FSRandom::Instance() {
    static FSRandom instance{Unseeded{}};
    return instance;
}

void FSRandom::Init(int seed) {
    // Assigns over the existing object, so references from Instance stay valid but continue with
    // the new sequence.
    Instance() = New(seed);
}

FSRandom FSRandom::New(int seed) {
    return FSRandom(seed);
}

void FSRandom::init_genrand(uint32_t s) {
    mt[0] = s;
    // The member mti is the loop counter on purpose: it ends at N, which makes the next draw renew
    // the state.
    for (mti = 1; mti < N; ++mti) {
        mt[mti] = 1812433253u * (mt[mti - 1] ^ (mt[mti - 1] >> 30)) + static_cast<uint32_t>(mti);
    }
}

void FSRandom::init_by_array(const uint32_t* init_key, int key_length) {
    init_genrand(19650218u);
    int i = 1;
    int j = 0;
    // Runs for the longer of state and key, so each key word is used and each state word is mixed.
    // A shorter key repeats: with 3 words j goes 0, 1, 2, 0. key_length must be at least 1.
    for (int k = N > key_length ? N : key_length; k != 0; --k) {
        mt[i] =
            (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1664525u)) + init_key[j] + static_cast<uint32_t>(j);
        ++i;
        ++j;
        if (i >= N) {
            // Each step reads mt[i - 1], so the last word is copied to the front before i returns
            // to 1.
            mt[0] = mt[N - 1];
            i = 1;
        }
        if (j >= key_length) j = 0;
    }
    for (int k = N - 1; k != 0; --k) {
        mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1566083941u)) - static_cast<uint32_t>(i);
        ++i;
        if (i >= N) {
            mt[0] = mt[N - 1];
            i = 1;
        }
    }
    mt[0] = 2147483648u;  // non-zero initial state is assured
}

uint32_t FSRandom::genrand_int32() {
    if (mti >= N) {
        if (mti == N + 1) init_genrand(5489u);
        int k = 0;
        uint32_t y;
        // Works in place, so the order matters: the first 227 words read old words 397 places
        // ahead, the later ones read words already renewed 227 places back. The split avoids a
        // modulo on the index.
        for (; k < N - M; ++k) {
            y = (mt[k] & UPPER_MASK) | (mt[k + 1] & LOWER_MASK);
            mt[k] = mt[k + M] ^ (y >> 1) ^ mag01[y & 1u];
        }
        for (; k < N - 1; ++k) {
            y = (mt[k] & UPPER_MASK) | (mt[k + 1] & LOWER_MASK);
            mt[k] = mt[k + (M - N)] ^ (y >> 1) ^ mag01[y & 1u];
        }
        y = (mt[N - 1] & UPPER_MASK) | (mt[0] & LOWER_MASK);
        mt[N - 1] = mt[M - 1] ^ (y >> 1) ^ mag01[y & 1u];
        mti = 0;
    }
    uint32_t y = mt[mti++];
    y ^= y >> 11;
    y ^= (y << 7) & 2636928640u;
    y ^= (y << 15) & 4022730752u;
    y ^= y >> 18;
    return y;
}

int FSRandom::Next(int minValue, int maxValue) {
    const int lo = minValue < maxValue ? minValue : maxValue;
    const int hi = minValue < maxValue ? maxValue : minValue;
    const uint32_t draw = genrand_int32() >> 1;
    // Equal bounds would make the divisor zero.
    if (lo == hi) return lo;
    // Unsigned span: a difference beyond INT_MAX still stays in [lo, hi).
    const uint32_t span = static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo);
    // With bounds 5 and -3, lo is -3 and span is 8; a draw of 13 gives -3 + 13 % 8 = 2.
    return static_cast<int>(static_cast<uint32_t>(lo) + draw % span);
}

FInt FSRandom::NextFP() {
    // Dropping one bit keeps the word within a signed int; the largest, 2147483647, gives exactly
    // 1.
    return FInt(static_cast<int>(genrand_int32() >> 1)) / FInt(MAX_RAND_INT);
}

FInt FSRandom::Next(float minValue, float maxValue) {
    const FInt r = NextFP();
    const int a = TruncateToInt(maxValue * 1000.0f);
    const int b = TruncateToInt(minValue * 1000.0f);
    const int lo = a < b ? a : b;
    const int hi = a < b ? b : a;
    // 32-bit wrap-around, as the int arithmetic of the original generator.
    const int span = static_cast<int>(static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo) + 1u);
    // For bounds 0.5 and 2.0, lo is 500 and span 1501; r = 0.5 gives k = 750 and the result 1.25.
    const int k = (r * FInt(span)).ToInt();
    return FInt(static_cast<int>(static_cast<uint32_t>(lo) + static_cast<uint32_t>(k))) / FInt(1000);
}

double FSRandom::genrand_real1() {
    return genrand_int32() * (1.0 / 4294967295.0);
}

double FSRandom::genrand_real2() {
    return genrand_int32() * (1.0 / 4294967296.0);
}

double FSRandom::genrand_real3() {
    // Adding one half keeps a zero word above 0.
    return (static_cast<double>(genrand_int32()) + 0.5) * (1.0 / 4294967296.0);
}

double FSRandom::genrand_res53() {
    // Takes two words in a fixed order: 27 high bits from the first and 26 low bits from the
    // second, 53 in all.
    const uint32_t a = genrand_int32() >> 5;
    const uint32_t b = genrand_int32() >> 6;
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

}  // namespace naval
