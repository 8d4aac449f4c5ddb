/*
 * Feeds events to Input between BeginFrame() calls and checks what the getters report in that
 * frame and the next, for keys, the mouse as a finger, text, scroll and axes.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

namespace naval {
namespace {

// Input's state is shared by the whole process, so it is reset on both sides of each test to keep
// held keys from leaking into another.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, KeyEdgesLastOneFrame) {
    Input::BeginFrame();
    Input::SetKey(KeyCode::W, true);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::anyKeyDown());
    Input::BeginFrame();
    Input::SetKey(KeyCode::W, true);  // key repeat is no new press
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    Input::BeginFrame();
    Input::SetKey(KeyCode::W, false);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    // Out of range, the code falls on the unused slot 0 and reads as not held.
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(99999)));
}

TEST_F(InputTest, MouseActsAsAFingerThroughEveryPhase) {
    Input::BeginFrame();
    Input::SetMousePosition({10, 20});
    Input::SetMouseButton(0, true);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // The button is still held from the frame before, so the move reaches the finger: 15 - 10
    // gives the delta of 5.
    Input::SetMousePosition({15, 20});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{5, 0}));

    Input::BeginFrame();
    Input::SetMouseButton(0, false);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TextScrollAndAxesBelongToTheFrame) {
    Input::BeginFrame();
    Input::AddText("舰");
    Input::AddText("a");
    Input::AddScroll({0, 2});
    Input::SetKey(KeyCode::A, true);
    // A letter for one axis and an arrow for the other: either key of a pair is enough.
    Input::SetKey(KeyCode::UpArrow, true);
    EXPECT_EQ(Input::inputString(), "舰a");
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 2}));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Other"), 0.0f);
    Input::BeginFrame();
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 0}));
}

}  // namespace
}  // namespace naval
