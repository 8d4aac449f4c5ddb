#include "battle/view/camera/CameraControl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "battle/view/camera/CameraDepthTextureMode.h"
#include "battle/view/camera/CameraShake.h"
#include "foundation/OccupyMessage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenManager.h"

namespace naval {
namespace {

std::filesystem::path DataDir() {
    const char* s = std::getenv("NAVAL_SOURCE_DIR");
    return (s != nullptr ? std::filesystem::path(s) : std::filesystem::path(".")) / "data";
}

// A battle scene's rig with its main camera and no battle: the sample tables give the
// shakes, the pitch and the distance.
class CameraControlTest : public ::testing::Test {
  protected:
    CameraControlTest() : engine_(EngineConfig{DataDir()}) {
        engine_.sceneManager().RegisterScene("Battle", [this](Scene&) {
            GameObject* cam = GameObject::Create("Camera_Main");
            camera_ = cam->AddComponent<Camera>();
            camera_->mainCamera = true;
            control_ = GameObject::Create("CameraRig")->AddComponent<CameraControl>();
        });
        engine_.sceneManager().RegisterScene("End", [](Scene&) {});
        engine_.sceneManager().LoadScene("Battle");
        engine_.Tick(0.0f);
        CameraControl::SetOpenBattleFinish([this] { ++opened_; });
    }
    ~CameraControlTest() override {
        engine_.sceneManager().LoadScene("End");
        engine_.Tick(0.0f);
        CameraControl::SetOpenBattleFinish(nullptr);
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) engine_.Tick(dt);
    }

    Engine engine_;
    Camera* camera_ = nullptr;
    CameraControl* control_ = nullptr;
    int opened_ = 0;
};

TEST_F(CameraControlTest, TheDepthTextureModeAsksItsOwnCameraForDepthWhenEnabled) {
    EXPECT_EQ(camera_->depthTextureMode, Camera::DepthTextureMode::None);
    GameObject* plain = GameObject::Create("NoCamera");
    plain->AddComponent<CameraDepthTextureMode>();  // nothing to ask: nothing happens
    auto* other = GameObject::Create("Other")->AddComponent<Camera>();
    auto* mode = camera_->gameObject()->AddComponent<CameraDepthTextureMode>();
    EXPECT_EQ(camera_->depthTextureMode, Camera::DepthTextureMode::Depth);
    EXPECT_EQ(other->depthTextureMode, Camera::DepthTextureMode::None);
    // Set back by hand, it is asked for again the next time the component is enabled.
    camera_->depthTextureMode = Camera::DepthTextureMode::None;
    mode->SetEnabled(false);
    mode->SetEnabled(true);
    EXPECT_EQ(camera_->depthTextureMode, Camera::DepthTextureMode::Depth);
}

TEST_F(CameraControlTest, TheRigCarriesTheMainCameraAtTheTablesPitchAndDistance) {
    ASSERT_EQ(CameraControl::Instance, control_);
    EXPECT_EQ(camera_->transform()->parent(), control_->transform());
    EXPECT_FLOAT_EQ(control_->CameraAngleX, 45.0f);
    EXPECT_FLOAT_EQ(control_->targetDistance, 38.5f);
    EXPECT_FLOAT_EQ(control_->CameraAngleY, 0.0f);
    ASSERT_NE(control_->pObject, nullptr);
    EXPECT_EQ(control_->pObject->name(), "CameraTarget");
    EXPECT_FALSE(camera_->Sees(8)) << "hidden roles' models are not drawn";
}

// A second shake kills the first and starts from the rest pose; a field-of-view step that
// is killed leaves the view where it was; a missing row leaves the running shake alone.
TEST_F(CameraControlTest, AShakeKillsTheRunningOneAndRestartsFromRest) {
    Transform* t = camera_->transform();
    CameraShake::Process(2);
    EXPECT_EQ(CameraShake::Running().size(), 2u);
    Frames(5, 0.02f);
    EXPECT_NE(t->localPosition(), Vector3()) << "the position step moves the camera";
    CameraShake::Process(1);
    EXPECT_EQ(CameraShake::Running().size(), 1u);
    EXPECT_EQ(t->localPosition(), Vector3());
    EXPECT_EQ(t->localEulerAngles(), Vector3());
    Frames(40, 0.02f);  // row 1 lasts 0.5 s and returns to rest
    EXPECT_EQ(t->localPosition(), Vector3());

    CameraShake::Process(3);  // field of view 40 to 45, twice; its second step is off
    EXPECT_EQ(CameraShake::Running().size(), 1u);
    Frames(5, 0.02f);
    const float fov = camera_->fieldOfView;
    EXPECT_GE(fov, 40.0f);
    EXPECT_LT(fov, 45.0f);
    CameraShake::Process(404);
    EXPECT_EQ(CameraShake::Running().size(), 1u) << "no row: the running shake goes on";
    CameraShake::Process(1);
    Frames(5, 0.02f);
    EXPECT_FLOAT_EQ(camera_->fieldOfView, fov) << "a killed field-of-view step stays where it was";
}

TEST_F(CameraControlTest, TheResultWindowOpensAtOnceUnder100MsElseAfterTheDelay) {
    using OccupyPoint::OccupyMessage;
    OccupyMessage::Broadcast<int>(OccupyPoint::Event::Manager::OpenBattleFinish, 99);
    EXPECT_EQ(opened_, 1);
    OccupyMessage::Broadcast<int>(OccupyPoint::Event::Manager::OpenBattleFinish, 100);
    EXPECT_EQ(opened_, 1);
    Frames(1, 0.05f);
    EXPECT_EQ(opened_, 1);
    Frames(1, 0.06f);
    EXPECT_EQ(opened_, 2);
    EXPECT_EQ(control_->PendingTimers(), 0u);
}

// Free look: the minimap moves the camera target; the end of its drag resumes following.
TEST_F(CameraControlTest, FreeLookMovesTheTargetUntilTheDragEnds) {
    using OccupyPoint::OccupyMessage;
    OccupyMessage::Broadcast<Vector3>(OccupyPoint::Event::Manager::CameraMoveUnbundl,
                                      Vector3(10.0f, 0.0f, 20.0f));
    EXPECT_TRUE(control_->bUnbundling);
    Frames(5, 0.02f);
    EXPECT_EQ(control_->pObject->transform()->position(), Vector3(10.0f, 0.0f, 20.0f));
    OccupyMessage::Broadcast<Vector3>(OccupyPoint::Event::Manager::CameraMoveUnbundl2,
                                      Vector3(1.0f, 0.0f, -2.0f));
    Frames(5, 0.02f);
    EXPECT_EQ(control_->pObject->transform()->position(), Vector3(11.0f, 0.0f, 18.0f));
    OccupyMessage::Broadcast<bool>(OccupyPoint::Event::Manager::CameraMoveUnbundlSign, false);
    EXPECT_FALSE(control_->bUnbundling);
}

// Without a battle's base the game-over move goes nowhere and the chain stops at once; the
// rig's listeners and target go with it.
TEST_F(CameraControlTest, GameOverWithoutTheBaseStopsAndTheRigCleansUp) {
    using OccupyPoint::OccupyMessage;
    OccupyMessage::Broadcast<IUnitRole*>(OccupyPoint::Event::Manager::CameraMove, nullptr);
    EXPECT_TRUE(control_->bGameOver);
    Frames(1, 0.0f);
    EXPECT_TRUE(control_->bAnimaMove);
    Frames(120, 0.05f);  // the 2 s move, then 1.7 s to the death animation
    EXPECT_EQ(control_->PendingTimers(), 0u) << "no base: no death animation, no end of the show";
    EXPECT_EQ(opened_, 0);

    engine_.sceneManager().LoadScene("End");
    engine_.Tick(0.0f);
    EXPECT_EQ(CameraControl::Instance, nullptr);
    EXPECT_EQ(OccupyMessage::ListenerCount(OccupyPoint::Event::Manager::OpenBattleFinish), 0u);
    EXPECT_EQ(GameObject::Find("CameraTarget"), nullptr);
}

}  // namespace
}  // namespace naval
