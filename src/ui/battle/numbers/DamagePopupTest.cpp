/*
 * Checks the pop-up from its first placement to its removal, against a camera and unit whose
 * geometry is easy to work out by hand. Expected screen points come from the same camera call that
 * the pop-up uses, so the tests check how the result is applied, not the projection itself. The
 * drawn position is read from the label's rectangle, which covers the anchor and pivot arithmetic
 * too.
 */
#include "ui/battle/numbers/DamagePopup.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Physics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/testing/UiTestSupport.h"

namespace naval {
namespace {

// A unit with a 2-unit-high collider at the origin, seen by a main camera 10
// units in front of it, on a 1920 x 1080 screen.
class DamagePopupTest : public testing::UiFixture {
  protected:
    DamagePopupTest() {
        DamagePopup::RegisterType();
        GameObject* eye = GameObject::Create("MainCamera");
        eye->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera = eye->AddComponent<Camera>();
        // The pop-up projects through Camera::main(), so the camera has to be marked as the main
        // one.
        camera->mainCamera = true;
        unit = GameObject::Create("Unit");
        unit->AddComponent<BoxCollider>()->size = {1.0f, 2.0f, 1.0f};
    }

    // The label's upper-left corner in screen pixels (origin bottom left), as drawn.
    static Vector3 LabelTopLeft(const DamagePopup& p) {
        // The layout is brought up to date first, or the corners could still be those from before
        // the last Draw. Corner 1 is the upper left.
        Canvas::ForceUpdateCanvases();
        return p.Label->gameObject()->GetComponent<RectTransform>()->GetWorldCorners()[1];
    }

    Camera* camera = nullptr;
    GameObject* unit = nullptr;
};

TEST_F(DamagePopupTest, ShowsTheValueAboveTheColliderAtTheCameraPoint) {
    DamagePopup* p = DamagePopup::Show(unit, 275);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->Label, nullptr) << "the label comes with the template";
    EXPECT_EQ(p->transform()->parent(), unit->transform());
    // The unit stands at the origin with scale 1, so the collider's height of 2 is the whole
    // offset.
    EXPECT_FLOAT_EQ(p->mTarget.y, 2.0f) << "raised by the collider's height";
    EXPECT_EQ(p->Label->text(), "275");
    EXPECT_EQ(p->Label->fontSize(), DamagePopup::kFontSize);
    EXPECT_EQ(p->Label->color(), p->color);

    const Vector3 screen = camera->WorldToScreenPoint({0.0f, 2.0f, 0.0f}, 1920, 1080);
    ASSERT_GT(screen.z, 0.0f);
    EXPECT_NEAR(screen.x, 960.0f, 0.01f);
    EXPECT_GT(screen.y, 540.0f) << "above the screen's centre";
    // The interface point counts from the top; the 100 x 50 label hangs from it, 2 px to the right.
    EXPECT_NEAR(p->mPoint.y, 1080.0f - screen.y, 0.01f);
    const Vector3 corner = LabelTopLeft(*p);
    EXPECT_NEAR(corner.x, screen.x + 2.0f, 0.05f);
    EXPECT_NEAR(corner.y, screen.y, 0.05f);
    const auto corners = p->Label->gameObject()->GetComponent<RectTransform>()->GetWorldCorners();
    // Corners run from the lower left through the upper left to the upper right, so 2 minus 1 is
    // the width and 1 minus 0 the height.
    EXPECT_NEAR(corners[2].x - corners[1].x, 100.0f, 0.05f);
    EXPECT_NEAR(corners[1].y - corners[0].y, 50.0f, 0.05f);
}

TEST_F(DamagePopupTest, RisesWithFrameTimeAndTheLabelFollows) {
    DamagePopup* p = DamagePopup::Show(unit, 40);
    ASSERT_NE(p, nullptr);
    const float startY = LabelTopLeft(*p).y;
    for (int i = 0; i < 10; ++i) Frame(0.05f);
    // Ten frames of 0.05 s make 0.5 s, so the pop-up stands at 2 + 1.7 * 0.5 = 2.85.
    EXPECT_NEAR(p->transform()->position().y, 2.0f + DamagePopup::kRiseSpeed * 0.5f, 1e-3f);
    EXPECT_NEAR(p->mTarget.y, p->transform()->position().y, 1e-5f);
    const Vector3 screen = camera->WorldToScreenPoint(p->transform()->position(), 1920, 1080);
    EXPECT_NEAR(LabelTopLeft(*p).y, screen.y, 0.05f);
    EXPECT_GT(LabelTopLeft(*p).y, startY);
}

TEST_F(DamagePopupTest, BehindTheCameraDrawsNothingButKeepsRising) {
    // The camera stands at z = -10 and sees the origin, so a unit at -20 is behind it.
    unit->transform()->SetPosition({0.0f, 0.0f, -20.0f});
    DamagePopup* p = DamagePopup::Show(unit, 12);
    ASSERT_NE(p, nullptr);
    Frame(0.1f);
    EXPECT_FALSE(p->Drawn());
    EXPECT_FALSE(p->Label->gameObject()->activeInHierarchy());
    // Hiding the label must not stop the movement: after 0.1 s the height is 2 + 0.17.
    EXPECT_NEAR(p->transform()->position().y, 2.0f + DamagePopup::kRiseSpeed * 0.1f, 1e-4f);
    // Back in front of the camera it draws again.
    unit->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    // The pop-up moves with its unit as a child, but needs a frame to project the new position and
    // show the label again.
    Frame(0.1f);
    EXPECT_TRUE(p->Drawn());
    EXPECT_TRUE(p->Label->gameObject()->activeInHierarchy());
}

TEST_F(DamagePopupTest, GoesAfterItsTimeOrWithItsUnit) {
    DamagePopup* timed = DamagePopup::Show(unit, 5);
    ASSERT_NE(timed, nullptr);
    // Stops about 0.2 s short of FreeTime; the five frames after the check add 0.5 s and carry the
    // time past it.
    for (float t = 0.0f; t < timed->FreeTime - 0.2f; t += 0.1f) Frame(0.1f);
    EXPECT_EQ(unit->transform()->childCount(), 1u) << "alive before its time";
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    EXPECT_EQ(unit->transform()->childCount(), 0u) << "every hit raises one: they must not pile up";

    DamagePopup::Show(unit, 6);
    DamagePopup::Show(unit, 7);
    Object::Destroy(unit);
    Frame(0.1f);
    EXPECT_EQ(GameObject::Find("DamagePopup"), nullptr);
    // 25 frames of 0.1 s are 2.5 s, longer than the default FreeTime of 2 s, so a timer that had
    // survived would fire within this loop.
    for (int i = 0; i < 25; ++i) Frame(0.1f);  // their timers never fire on freed objects
}

TEST_F(DamagePopupTest, WithoutAParentOrACameraNothingBreaks) {
    EXPECT_EQ(DamagePopup::Show(nullptr, 9), nullptr);
    Object::Destroy(camera->gameObject());
    // A frame of zero length carries out the destruction without advancing time, so the camera is
    // gone before Show looks for it.
    Frame(0.0f);
    DamagePopup* p = DamagePopup::Show(unit, 9);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->Drawn()) << "no camera: nothing is in front of it";
    // Update and LateUpdate have to cope with the missing camera as well, not just the first
    // placement.
    Frame(0.1f);
}

}  // namespace
}  // namespace naval
