#include "battle/view/units/VisualModule1.h"

#include <gtest/gtest.h>

namespace naval {
namespace {

// The screen test is strict on both sides of a 200 px margin, on both axes.
TEST(VisualModule1Test, TheScreenMarginIsStrict) {
    constexpr int w = 1280, h = 720;
    struct Case {
        float x, y;
        bool on;
    };
    const Case cases[] = {
        {-199.0f, 300.0f, true},     {-200.0f, 300.0f, false},    {w + 199.0f, 300.0f, true},
        {w + 200.0f, 300.0f, false}, {640.0f, -199.0f, true},     {640.0f, -200.0f, false},
        {640.0f, h + 199.0f, true},  {640.0f, h + 200.0f, false}, {640.0f, 360.0f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VisualModule1::OnScreen({c.x, c.y, 10.0f}, w, h), c.on) << c.x << ", " << c.y;
    // A point behind the camera projects onto the screen mirrored; it is not on screen.
    EXPECT_FALSE(VisualModule1::OnScreen({640.0f, 360.0f, -10.0f}, w, h));
    EXPECT_FALSE(VisualModule1::OnScreen({640.0f, 360.0f, 0.0f}, w, h));
}

// Who is drawn: the local side always (stealth too), others when seen, a dying role on
// screen for its death show, nobody after it.
TEST(VisualModule1Test, TheAnswerFollowsSideVisionStealthAndDeath) {
    using F = VisualModule1::Facts;
    struct Case {
        const char* what;
        F facts;
        bool onCamera;
        bool show;
    };
    const Case cases[] = {
        {"own ship on screen", {.selfTeam = true, .heroExists = true}, true, true},
        {"own ship off screen", {.selfTeam = true, .heroExists = true}, false, false},
        {"own ship in stealth", {.selfTeam = true, .invisible = true, .heroExists = true}, true, true},
        {"enemy seen", {.heroExists = true, .seen = true}, true, true},
        {"enemy unseen", {.heroExists = true}, true, false},
        {"enemy in stealth though seen", {.invisible = true, .heroExists = true, .seen = true}, true, false},
        {"enemy dying unseen on screen", {.deading = true, .heroExists = true}, true, true},
        {"enemy dying unseen off screen", {.deading = true, .heroExists = true}, false, false},
        {"enemy after its death show", {.dead = true, .heroExists = true, .seen = true}, true, false},
        {"no local hero: every side seen", {}, true, true},
    };
    for (const Case& c : cases) EXPECT_EQ(VisualModule1::Decide(c.facts, c.onCamera), c.show) << c.what;
}

}  // namespace
}  // namespace naval
