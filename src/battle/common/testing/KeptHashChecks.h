#pragma once

// Checks for parts whose hash keeps runs of their values: a write must reach the hash, never
// leaving the kept value in place of the one the values give now.

#include <gtest/gtest.h>

#include <cstdint>

#include "battle/common/StateHasher.h"
#include "battle/common/testing/CollectingTap.h"

namespace naval::testing {

// Hashes with `hash` (a part's Hash, given a StateHasher) before and after `write`: the hash
// before is steady, and after the write an untapped hash is the one a tapped walk gives with no
// stale kept value, and differs from the one before. A fatal failure ends only this check: a
// caller in a loop wraps it in ASSERT_NO_FATAL_FAILURE.
template <class Hash, class Write>
void ExpectWriteReachesHash(const char* what, const Hash& hash, Write&& write) {
    const auto untapped = [&] {
        StateHasher h;
        hash(h);
        return h.Value();
    };
    const uint64_t before = untapped();
    ASSERT_EQ(untapped(), before) << what;
    write();
    const uint64_t after = untapped();
    CollectingTap tap;
    StateHasher tapped(&tap);
    hash(tapped);
    EXPECT_EQ(tap.staleFolds, 0) << what;
    EXPECT_EQ(after, tapped.Value()) << what;
    EXPECT_NE(after, before) << what;
}

}  // namespace naval::testing
