/*
 * Checks ray casts against boxes placed through real game objects: choice of the nearest, reach,
 * turning and scaling, layer and enabled filters, and rays made by a camera. Each test builds its
 * boxes with the fixture's helper, whose default collider is a unit cube about the object's
 * position, so expected distances follow from half sizes.
 */
#include "platform/render/Physics.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/testing/UiTestSupport.h"

namespace naval {
namespace {

class PhysicsTest : public testing::UiFixture {
  protected:
    BoxCollider* Box(const char* name, Vector3 pos, Vector3 euler = {}, Vector3 scale = Vector3::one()) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles(euler);
        go->transform()->SetLocalScale(scale);
        return go->AddComponent<BoxCollider>();
    }
};

TEST_F(PhysicsTest, TheNearestBoxOnTheRayIsHit) {
    // The far box is created first, so taking the first one listed would fail the test.
    BoxCollider* far = Box("far", {0, 0, 20});
    BoxCollider* nearBox = Box("near", {0, 0, 10});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 100.0f));
    EXPECT_EQ(hit.collider, nearBox);
    // The near box is centred at 10 and half a unit deep on each side, so its front face is at
    // 9.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    far->gameObject()->SetActive(true);
    nearBox->gameObject()->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 100.0f));
    EXPECT_EQ(hit.collider, far);
    // The far box's front face is at 19.5, just out of reach; the hit still filled from the last
    // cast must come back empty.
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 19.0f)) << "beyond the distance";
    EXPECT_EQ(hit.collider, nullptr);
}

TEST_F(PhysicsTest, BoxesTurnAndScaleWithTheirObject) {
    // A thin wall 10 wide along x, turned 90 degrees: now it spans z and misses a ray along x at z = 4 no
    // more.
    BoxCollider* wall = Box("wall", {5, 0, 0}, {0, 90, 0}, {10, 1, 0.2f});
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Ray{{0, 0, 4}, {1, 0, 0}}, hit, 100.0f));
    EXPECT_EQ(hit.collider, wall);
    // After the turn the 0.2 thickness lies along x, so the face is at 5 - 0.1 = 4.9. The length
    // of 10 covers z from -5 to 5: 4 hits and 6 misses.
    EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 6}, {1, 0, 0}}, hit, 100.0f));
}

TEST_F(PhysicsTest, LayersOutsideTheMaskAndDisabledBoxesAreIgnored) {
    BoxCollider* box = Box("box", {0, 0, 5});
    RaycastHit hit;
    box->gameObject()->SetLayer(2);
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 100.0f));
    // Back on a layer in the default mask, so the disabled collider alone explains the next miss.
    box->gameObject()->SetLayer(0);
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 100.0f));
}

TEST_F(PhysicsTest, AScreenPointRayMeetsWhatTheCameraShowsThere) {
    GameObject* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 10, -10});
    camGo->transform()->SetEulerAngles({45, 0, 0});
    auto* cam = camGo->AddComponent<Camera>();
    BoxCollider* box = Box("box", {3, 0, 2});
    const Vector3 screen = cam->WorldToScreenPoint({3, 0, 2}, 1920, 1080);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay(screen, 1920, 1080), hit, 100.0f));
    EXPECT_EQ(hit.collider, box);
    EXPECT_FALSE(Physics::Raycast(cam->ScreenPointToRay({10, 10, 0}, 1920, 1080), hit, 100.0f));
}

}  // namespace
}  // namespace naval
