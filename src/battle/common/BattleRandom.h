#pragma once

// The battle's one random sequence: Knuth's subtractive generator, seeded
// with the room id. Every client and every replay reproduces it bit for bit,
// so every draw must happen in the same order everywhere.

#include <array>
#include <cstdint>

namespace naval {

class StateHasher;

class BattleRandom {
  public:
    explicit BattleRandom(int32_t seed = 0);

    // A number n with min <= n < max. A range of 0 or 1 gives min and draws
    // nothing. max < min is a caller's error: it is logged and gives min.
    int32_t Next(int32_t min, int32_t max);
    // The next sample in [0, 1).
    double Sample();

    int32_t Seed() const { return seed_; }
    // Samples drawn since seeding.
    uint64_t DrawCount() const { return draws_; }
    void Hash(StateHasher& h) const;

  private:
    static constexpr int32_t MBIG = 2147483647;
    std::array<int32_t, 56> table_{};
    int i1_ = 0;
    int i2_ = 31;
    int32_t seed_ = 0;
    uint64_t draws_ = 0;
};

}  // namespace naval
