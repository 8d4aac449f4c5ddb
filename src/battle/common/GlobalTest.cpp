/*
 * Checks the fixed-point constants and the milliseconds that step counts turn into, directly and
 * through CommonFunc.
 */
#include "battle/common/Global.h"

#include <gtest/gtest.h>

#include <utility>

#include "foundation/CommonFunc.h"

namespace naval {
namespace {

TEST(GlobalTest, ConstantsAndConversions) {
    EXPECT_EQ(Global::detalTime.RawValue(), 143165577);
    EXPECT_EQ(Global::stepOver, 10);
    EXPECT_EQ(Global::BodyNormalRadius.RawValue(), 429496736);
    EXPECT_EQ(Global::RangeConversion(FInt(75)), FInt::One);
    EXPECT_EQ(Global::RangeConversion(FInt(1500)), FInt(20));
}

TEST(GlobalTest, CombatClockFollowsTheStepCount) {
    // Each time is floored from the whole product, not summed: step 2 is 66.67 and gives 66, step
    // 3 gives 100, not 99.
    const std::pair<uint32_t, int> cases[] = {{0, 0},   {1, 33},    {2, 66},
                                              {3, 100}, {30, 1000}, {1080000, 36000000}};
    for (const auto& [step, ms] : cases) {
        Global::SetCombatTime(step);
        EXPECT_EQ(Global::CombatTime, ms) << step;
    }
    Global::InstallCombatClock();
    EXPECT_EQ(CommonFunc::GetNowTime(), 36000000);
    uint32_t seen = 0;
    Global::SetFrameCounterHook([&](uint32_t s) { seen = s; });
    Global::SetCombatTime(7);
    EXPECT_EQ(seen, 7u);
    EXPECT_EQ(CommonFunc::GetNowTime(), 233) << "the installed clock follows the step";
    // The hook refers to the local seen, so it has to go before the test returns; the clock is
    // process-wide and goes back to 0 for later tests.
    Global::SetFrameCounterHook(nullptr);
    Global::SetCombatTime(0);
    CommonFunc::SetCombatTimeFunc(nullptr);
}

}  // namespace
}  // namespace naval
