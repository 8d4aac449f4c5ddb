/*
 * Checks the demo controls: the arithmetic that holds a stick's knob inside its circle, then the
 * joystick, the steering stick and the damage number as components in a running engine. The scene
 * tests advance time by explicit ticks, so distances and lifetimes follow from the tick lengths.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/view/demo/DragControls.h"
#include "battle/view/demo/Joystick.h"
#include "battle/view/demo/ShowHurt.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventData.h"
#include "platform/ui/RectTransform.h"

namespace naval {
namespace {

TEST(DemoControlsTest, AStickKnobStaysInsideItsRadius) {
    struct Case {
        Vector2 d;
        Vector2 want;
    };
    // The lengths are 5, 20, 50 and 0 around a rest point of (10, 20). For the third, 20 / 50 =
    // 0.4 turns (30, 40) into (12, 16), which lands on (22, 36).
    const Case cases[] = {
        {{3.0f, 4.0f}, {13.0f, 24.0f}},    // inside: the drag itself
        {{12.0f, 16.0f}, {22.0f, 36.0f}},  // exactly the radius (20): on the circle
        {{30.0f, 40.0f}, {22.0f, 36.0f}},  // beyond: cut to the radius
        {{0.0f, 0.0f}, {10.0f, 20.0f}},
    };
    for (const Case& c : cases) {
        const Vector2 at = StickPoint({10.0f, 20.0f}, c.d, 20.0f);
        EXPECT_NEAR(at.x, c.want.x, 1e-4f) << c.d.x << ", " << c.d.y;
        EXPECT_NEAR(at.y, c.want.y, 1e-4f) << c.d.x << ", " << c.d.y;
    }
    // Half of 201 is 100.5 and half of 200.9 is 100.45; both must give 100, so the half is not
    // rounded up.
    EXPECT_EQ(YaoGan_::RadiusOf(201.0f), 100);
    EXPECT_EQ(YaoGan_::RadiusOf(200.9f), 100);
}

class DemoSceneTest : public ::testing::Test {
  protected:
    DemoSceneTest() : engine_(EngineConfig{}) {
        engine_.sceneManager().RegisterScene("Demo", [](Scene&) {});
        engine_.sceneManager().LoadScene("Demo");
        // A tick of zero length finishes the setup without any game time passing before the test
        // body.
        engine_.Tick(0.0f);
    }
    Engine engine_;
};

TEST_F(DemoSceneTest, AJoystickPullsItsKnobBackToTheRadius) {
    GameObject* area = GameObject::Create("S_V_Joy");
    auto* stick = area->AddComponent<YaoGan_>();
    stick->r_ = 50;
    GameObject* knobObj = GameObject::Create("Knob", area->transform());
    auto* knob = knobObj->AddComponent<RectTransform>();
    // This offset is 100 long against a radius of 50, so it is halved to (30, 40). The later (3,
    // 4) is only 5 long and must stay untouched.
    knob->SetAnchoredPosition({60.0f, 80.0f});
    stick->On_Move(knob);
    EXPECT_NEAR(knob->anchoredPosition().x, 30.0f, 1e-3f);
    EXPECT_NEAR(knob->anchoredPosition().y, 40.0f, 1e-3f);
    knob->SetAnchoredPosition({3.0f, 4.0f});
    stick->On_Move(knob);
    EXPECT_NEAR(knob->anchoredPosition().x, 3.0f, 1e-3f);
}

// A stick released beyond its radius keeps its object moving: its last drag is not reset.
TEST_F(DemoSceneTest, AStickReleasedBeyondItsRadiusKeepsTheShipMoving) {
    GameObject* ship = GameObject::Create("Ship");
    auto* stick = GameObject::Create("Stick")->AddComponent<Contorl>();
    stick->R = 10.0f;
    stick->palyer = ship;
    // Contorl::Start writes beginVector as OnBeginDrag does, so this tick goes before the drag to
    // keep Start from overwriting the drag's origin.
    engine_.Tick(0.0f);
    PointerEventData e;
    e.position = {0.0f, 0.0f};
    stick->OnBeginDrag(e);
    e.position = {0.0f, 30.0f};
    stick->OnDrag(e);
    stick->OnEndDrag(e);
    // Read after the drag events, because OnDrag moves the ship as well; only the movement of the
    // next tick is measured.
    const Vector3 before = ship->transform()->position();
    engine_.Tick(0.1f);
    const Vector3 after = ship->transform()->position();
    // At 5 units per second a tick of 0.1 s covers 0.5 units. Summing both axes makes the check
    // independent of the ship's heading.
    EXPECT_GT(std::fabs(after.x - before.x) + std::fabs(after.z - before.z), 0.4f);
}

TEST_F(DemoSceneTest, ADamageNumberBehindTheCameraRisesUnseenAndGoes) {
    GameObject::Create("Camera")->AddComponent<Camera>()->mainCamera = true;  // at the origin, facing +z
    GameObject* number = GameObject::Create("Hurt");
    // Ten units behind the camera, so the number must stay invisible while its label, height and
    // lifetime still advance.
    number->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* hurt = number->AddComponent<ShowHurt>();
    hurt->Value = 42;
    engine_.Tick(0.0f);
    EXPECT_FALSE(hurt->Visible());
    EXPECT_EQ(hurt->Label(), "-42");
    for (int i = 0; i < 60; ++i) engine_.Tick(0.02f);  // 1.2 s
    EXPECT_GT(number->transform()->position().y, 1.5f);
    EXPECT_FALSE(hurt->Visible());
    // At 1.2 s the object must still exist although it was never seen; 30 more ticks bring it to
    // 1.8 s.
    EXPECT_EQ(GameObject::Find("Hurt"), number);
    for (int i = 0; i < 30; ++i) engine_.Tick(0.02f);  // past its 1.5 s
    EXPECT_EQ(GameObject::Find("Hurt"), nullptr);
}

}  // namespace
}  // namespace naval
