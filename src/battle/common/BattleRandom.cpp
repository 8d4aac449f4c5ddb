/*
 * Fills a 55-cell table from a seed and produces each number as the difference of two cells,
 * written back over the first of them. Next scales a Sample to the asked range, and Hash feeds the
 * cells, both indices and the draw count to a hasher. Each Sample changes the state, so one extra
 * or missing draw shifts what follows.
 */
#include "battle/common/BattleRandom.h"

#include "battle/common/StateHasher.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {
// Wrapping 32-bit arithmetic without signed overflow.
int32_t Sub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
}  // namespace

BattleRandom::BattleRandom(int32_t seed) : seed_(seed) {
    const int32_t a = seed == INT32_MIN ? INT32_MIN : (seed < 0 ? -seed : seed);
    int32_t mj = Sub(161803398, a);
    table_[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i = 1 to 54 visits each cell from 1 to 54 once: 21, 42, 8
        // and so on.
        const int ii = (21 * i) % 55;
        table_[ii] = mk;
        mk = Sub(mj, mk);
        if (mk < 0) mk = static_cast<int32_t>(static_cast<uint32_t>(mk) + static_cast<uint32_t>(MBIG));
        mj = table_[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            int32_t v = Sub(table_[i], table_[1 + (i + 30) % 55]);
            if (v < 0) v = static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(MBIG));
            table_[i] = v;
        }
    }
    i1_ = 0;
    i2_ = 31;
}

double BattleRandom::Sample() {
    if (++i1_ >= 56) i1_ = 1;
    if (++i2_ >= 56) i2_ = 1;
    int32_t r = Sub(table_[i1_], table_[i2_]);
    if (r < 0) r = static_cast<int32_t>(static_cast<uint32_t>(r) + static_cast<uint32_t>(MBIG));
    table_[i1_] = r;
    ++draws_;
    return static_cast<double>(r) * 4.656612875245797e-10;
}

int32_t BattleRandom::Next(int32_t min, int32_t max) {
    if (max < min) {
        Debug::LogError("battle random: range [" + std::to_string(min) + ", " + std::to_string(max) +
                        ") is empty");
        return min;
    }
    // Unsigned subtraction holds spans an int32_t cannot: INT32_MIN to INT32_MAX gives 4294967295.
    const uint32_t d = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
    if (d <= 1) return min;
    const auto offset = static_cast<uint32_t>(Sample() * static_cast<double>(d));
    return static_cast<int32_t>(static_cast<uint32_t>(min) + offset);
}

void BattleRandom::Hash(StateHasher& h) const {
    for (int i = 1; i < 56; ++i) h.Add(table_[i]);
    h.Add(static_cast<int32_t>(i1_));
    h.Add(static_cast<int32_t>(i2_));
    h.Add(draws_);
}

}  // namespace naval
