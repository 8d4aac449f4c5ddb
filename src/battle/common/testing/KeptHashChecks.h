#pragma once

// Checks for parts whose hash keeps runs of their values: a write must reach the hash, never
// leaving the kept value in place of the one the values give now.

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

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

// Hashes a part (`hash`, given a StateHasher) after a few values and without, untapped and
// tapped: a kept value must add what the part's values add at every place it can start at.
template <class Hash>
void ExpectKeptValuesHashAsWalkedAtEveryPlace(std::string_view what, const Hash& hash) {
    for (const size_t before : {0, 3, 0, 1}) {
        const auto walk = [&](StateHasher& h) {
            for (size_t i = 0; i < before; ++i) h.Add(uint64_t{i});
            hash(h);
            return h.Value();
        };
        StateHasher untapped;
        CollectingTap tap;
        StateHasher tapped(&tap);
        EXPECT_EQ(walk(untapped), walk(tapped)) << what << " after " << before;
    }
}

}  // namespace naval::testing
