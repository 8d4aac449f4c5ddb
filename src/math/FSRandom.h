#pragma once

// FSRandom: the 32-bit Mersenne Twister MT19937 with integer, FInt and
// floating-point outputs. The integer and FInt outputs are bit-exact on every
// machine. One shared instance is seeded at battle start (Init); other users
// own their instances.

#include <array>
#include <cstdint>
#include <span>

#include "math/FInt.h"

namespace naval {

class FSRandom {
  public:
    static constexpr int N = 624;
    static constexpr int M = 397;
    static constexpr uint32_t MATRIX_A = 2567483615u;
    static constexpr uint32_t UPPER_MASK = 2147483648u;
    static constexpr uint32_t LOWER_MASK = 2147483647u;
    static constexpr int MAX_RAND_INT = 2147483647;
    static constexpr int MaxRandomInt() { return MAX_RAND_INT; }

    // Seeded with the millisecond part (0 … 999) of the wall clock: not
    // deterministic, never for battle state.
    FSRandom();
    explicit FSRandom(int seed);
    // The key words are taken as unsigned.
    explicit FSRandom(std::span<const int> init);

    void Initialize();
    void Initialize(int seed);
    void Initialize(std::span<const int> init);

    // The shared generator. Until the first Init it is an unseeded generator,
    // which seeds itself with 5489 on its first draw.
    static FSRandom& Instance();
    static void Init(int seed);
    static FSRandom New(int seed);

    void init_genrand(uint32_t s);
    void init_by_array(const uint32_t* init_key, int key_length);

    uint32_t genrand_int32();
    int genrand_int31() { return static_cast<int>(genrand_int32() >> 1); }
    int Next() { return genrand_int31(); }
    static int CallNext() { return Instance().Next(); }

    // A value in [smaller bound, larger bound). Equal bounds give that bound
    // (one word is still drawn, so the stream advances as for any other call).
    int Next(int minValue, int maxValue);
    static int Range(int minValue, int maxValue) { return Instance().Next(minValue, maxValue); }

    // 0 … 1, both ends included.
    FInt NextFP();
    static FInt value() { return Instance().NextFP(); }

    // Thousandths between the bounds: (lo + floor(NextFP * span)) / 1000 with
    // lo and hi the bounds times 1000, span = hi - lo + 1. Can exceed the
    // larger bound by 1/1000 when NextFP is exactly 1.
    FInt Next(float minValue, float maxValue);
    static FInt Range(float minValue, float maxValue) { return Instance().Next(minValue, maxValue); }

    // [0, 1) unless stated otherwise; computed in double precision.
    float NextFloat() { return static_cast<float>(genrand_real2()); }
    float NextFloat(bool includeOne) {
        return static_cast<float>(includeOne ? genrand_real1() : genrand_real2());
    }
    float NextFloatPositive() { return static_cast<float>(genrand_real3()); }
    double NextDouble() { return genrand_real2(); }
    double NextDouble(bool includeOne) { return includeOne ? genrand_real1() : genrand_real2(); }
    double NextDoublePositive() { return genrand_real3(); }
    double Next53BitRes() { return genrand_res53(); }

    double genrand_real1();  // [0, 1]
    double genrand_real2();  // [0, 1)
    double genrand_real3();  // (0, 1)
    double genrand_res53();  // [0, 1) with 53-bit resolution

  private:
    struct Unseeded {};
    explicit FSRandom(Unseeded) {}

    static constexpr std::array<uint32_t, 2> mag01{0u, MATRIX_A};

    std::array<uint32_t, N> mt{};
    int mti = N + 1;  // never seeded
};

}  // namespace naval
