/*
 * Checks the ease curves through Evaluate and the number mapping through EaseFromInt. A table
 * gives the expected middle value of each kind except Unset, and one loop tests both ends and the
 * middle with default shape parameters. The other tests cover clamping, numbers out of range and
 * the flicker of the flash kinds.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

namespace naval {
namespace {

struct Mid {
    Ease ease;
    float mid;
};

// Each family at its mid point; In and Out mirror each other, InOut meets 0.5.
const Mid kMids[] = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.292893f},     {Ease::OutSine, 0.707107f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.133975f},     {Ease::OutCirc, 0.866025f},
    {Ease::InOutCirc, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},  {Ease::Flash, 0.5f},           {Ease::InFlash, 0.25f},
    {Ease::OutFlash, 0.75f},    {Ease::InOutFlash, 0.5f},
};

TEST(EaseTest, EveryKindStartsAtZeroEndsAtOneAndMeetsItsMidPoint) {
    for (const Mid& m : kMids) {
        // Names the failing kind by its stored number.
        SCOPED_TRACE(static_cast<int>(m.ease));
        EXPECT_NEAR(Evaluate(m.ease, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(Evaluate(m.ease, 1.0f), 1.0f, 1e-5f);
        EXPECT_NEAR(Evaluate(m.ease, 0.5f), m.mid, 1e-5f);
    }
    // One row for each kind but Unset, so raising kEaseCount for a new kind fails here until a row
    // is added.
    EXPECT_EQ(std::size(kMids), static_cast<std::size_t>(kEaseCount - 1));
}

TEST(EaseTest, ProgressOutsideTheTweenIsClamped) {
    // Unclamped, InQuad would give 1 at -1 and OutBack about 5.4 at 2.
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutBack, 2.0f), 1.0f);
}

TEST(EaseTest, NumbersMapToKindsAndUnsetEasesLikeTheDefault) {
    EXPECT_EQ(EaseFromInt(1), Ease::Linear);
    // These pin the stored numbering: a kind inserted further up would shift them. 36 is the first
    // number past the end.
    EXPECT_EQ(EaseFromInt(31), Ease::InOutBounce);
    EXPECT_EQ(EaseFromInt(35), Ease::InOutFlash);
    EXPECT_EQ(EaseFromInt(36), Ease::Unset);
    EXPECT_EQ(EaseFromInt(-2), Ease::Unset);
    EXPECT_FLOAT_EQ(Evaluate(Ease::Unset, 0.3f), Evaluate(Ease::OutQuad, 0.3f));
}

// At t = 0.125 two swings put the sine at its peak, and the flicker adds 0.5 * 0.875 = 0.4375,
// well over the 0.1 asked for.
TEST(EaseTest, FlashesSwingAroundTheirBaseCurve) {
    // Two flashes (overshoot 2): away from the line at a quarter, back on it at the middle.
    EXPECT_GT(std::abs(Evaluate(Ease::Flash, 0.125f, 2.0f) - 0.125f), 0.1f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.5f, 2.0f), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace naval
