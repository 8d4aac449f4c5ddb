/*
 * Drives the stick with simulated mouse, touch and key input and checks the axis, which finger
 * holds it and how often moves start and end. Each simulated frame is BeginFrame, then the input
 * changes, then one Update through Frame. Input is global state, so the fixture resets it before
 * and after each test.
 */
#include "platform/input/VirtualJoystick.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace naval {
namespace {

class VirtualJoystickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        stick.areaMin = {0, 0};
        stick.areaMax = {500, 500};
        stick.radius = 100;
        stick.onMoveStart = [this](Vector2) { ++starts; };
        stick.onMoveEnd = [this] { ++ends; };
    }
    void TearDown() override { Input::Reset(); }
    void Frame() { stick.Update(); }
    VirtualJoystick stick;
    int starts = 0, ends = 0;
};

TEST_F(VirtualJoystickTest, MouseDragInsideTheAreaSteersUntilReleased) {
    Input::BeginFrame();
    Input::SetMousePosition({200, 200});
    Input::SetMouseButton(0, true);
    Frame();
    EXPECT_TRUE(stick.touching());
    EXPECT_EQ(stick.origin(), (Vector2{200, 200}));
    Input::BeginFrame();
    Input::SetMousePosition({250, 200});
    Frame();
    // 50 pixels right of the origin at radius 100 is half deflection.
    EXPECT_NEAR(stick.axis().x, 0.5f, 1e-5f);
    Input::BeginFrame();
    Input::SetMousePosition({200, 500});  // beyond the radius: capped at length 1
    Frame();
    EXPECT_NEAR(stick.axis().y, 1.0f, 1e-5f);
    EXPECT_NEAR(stick.knob().y, 100.0f, 1e-3f);
    Input::BeginFrame();
    Input::SetMouseButton(0, false);
    Frame();
    EXPECT_FALSE(stick.active());
    EXPECT_EQ(stick.axis(), (Vector2{0, 0}));
    // The drag spans several frames but counts as one start, and the release as one end.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(VirtualJoystickTest, TouchOutsideTheAreaIsIgnored) {
    Input::BeginFrame();
    // 900 lies past the area's upper-right corner at 500 on both axes.
    Input::TouchDown(3, {900, 900});
    Frame();
    EXPECT_FALSE(stick.active());
}

TEST_F(VirtualJoystickTest, ATouchMeantForTheInterfaceDoesNotTakeTheStick) {
    // A button covers x 300..400 of the area.
    stick.takenByInterface = [](Vector2 p) { return p.x >= 300.0f && p.x <= 400.0f; };
    Input::BeginFrame();
    Input::TouchDown(3, {350, 100});
    Frame();
    EXPECT_FALSE(stick.active());
    // Dragged off the button it stays the button's; a touch beside it takes the stick.
    Input::BeginFrame();
    // Update takes only touches in their Began phase, so finger 3 stays out although it is now
    // inside the area and off the button.
    Input::TouchMove(3, {100, 100});
    Frame();
    EXPECT_FALSE(stick.active());
    Input::BeginFrame();
    Input::TouchDown(4, {200, 100});
    Frame();
    EXPECT_TRUE(stick.touching());
    EXPECT_EQ(stick.fingerId(), 4);
    // The refused touch raised no start, so the single one belongs to finger 4.
    EXPECT_EQ(starts, 1);
}

TEST_F(VirtualJoystickTest, KeysPushTheStickAndDiagonalsAreCapped) {
    Input::BeginFrame();
    Input::SetKey(KeyCode::W, true);
    Input::SetKey(KeyCode::D, true);
    Frame();
    EXPECT_TRUE(stick.active());
    // W and D together give (1, 1), of length about 1.414, which the cap scales to about (0.707,
    // 0.707).
    EXPECT_NEAR(stick.axis().magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(stick.axis().x, stick.axis().y, 1e-6f);
    Input::BeginFrame();
    Input::SetKey(KeyCode::W, false);
    Input::SetKey(KeyCode::D, false);
    Frame();
    EXPECT_FALSE(stick.active());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace naval
