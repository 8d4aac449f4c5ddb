#include <gtest/gtest.h>

#include "RelayScenario.h"

namespace naval::relaytest {
namespace {

TEST(RelayScenarioTest, TwoClientsCleanLink) {
    ScenarioOptions o;
    o.frames = 90;
    const auto r = RunScenario(o);
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_TRUE(r.NoErrors()) << r.Summary();
    EXPECT_TRUE(r.identical) << r.Summary();
}

}  // namespace
}  // namespace naval::relaytest
