// The replay viewer's bar, driven as a player drives it without drawing: its keys pause, step,
// seek and pick ships with the seek clamped to the recording; a click and a drag on the seek bar
// ask for the frame under the pointer where it is let go; the buttons pick the speed, the ship,
// the free camera and the way out; the marks stand where their frames are; the file's reason shows.

#include "ui/replay/ReplayBar.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/testing/AppTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDriver.h"

namespace naval {
namespace {

constexpr uint32_t kLength = 3000;

class ReplayBarTest : public testing::AppFixture {
  protected:
    void SetUp() override {
        LoadAndStart("MainIslands");
        bar = GameObject::Create("ReplayViewerBar")->AddComponent<ReplayBar>();
        bar->Bind(&state);
        bar->SetRecording(kLength, {{750, false, 0}, {1500, false, 1}, {2999, true, 1}}, 10, message);
        bar->onFollow = [this](std::optional<int> seat) { followed.push_back(seat); };
        Tick();
    }
    void Tick() {
        Frame();
        Input::BeginFrame();
    }
    void Press(KeyCode key) {
        Input::SetKey(key, true);
        Tick();
        Input::SetKey(key, false);
        Tick();
    }
    // The screen x of a share of the seek bar's track.
    Vector2 OnTrack(float share) {
        const auto corners = bar->Track()->GetWorldCorners();
        const float y = (corners[0].y + corners[1].y) / 2.0f;
        return {corners[0].x + (corners[2].x - corners[0].x) * share, y};
    }

    std::string message = "the file ends inside frame 40; it plays up to frame 39";
    ReplayBar::State state;
    ReplayBar* bar = nullptr;
    std::vector<std::optional<int>> followed;
};

TEST_F(ReplayBarTest, KeysPauseStepSeekAndPickShipsWithinTheRecording) {
    ASSERT_NE(bar->Track(), nullptr);
    const struct {
        bool paused;
        uint32_t at;
        KeyCode key;
        uint32_t sought;
    } seeks[] = {
        // Playing: ten seconds either way; paused: one frame; never past either end.
        {false, 1000, KeyCode::RightArrow, 1300},
        {false, 1000, KeyCode::LeftArrow, 700},
        {true, 1000, KeyCode::RightArrow, 1001},
        {true, 1000, KeyCode::LeftArrow, 999},
        {true, 0, KeyCode::LeftArrow, 0},
        {false, 100, KeyCode::LeftArrow, 0},
        {false, 2900, KeyCode::RightArrow, kLength},
        {true, kLength, KeyCode::RightArrow, kLength},
    };
    for (const auto& s : seeks) {
        SCOPED_TRACE(std::to_string(s.at) + (s.paused ? " paused" : " playing"));
        state.paused = s.paused;
        bar->ShowFrame(s.at);
        Press(s.key);
        EXPECT_EQ(bar->TakeSeek(), std::optional<uint32_t>(s.sought));
        EXPECT_EQ(bar->TakeSeek(), std::nullopt) << "a seek is taken once";
    }
    // Two presses before the viewer takes the seek go on from the first.
    state.paused = true;
    bar->ShowFrame(500);
    Press(KeyCode::RightArrow);
    Press(KeyCode::RightArrow);
    EXPECT_EQ(bar->TakeSeek(), std::optional<uint32_t>(502));

    Press(KeyCode::Space);
    EXPECT_FALSE(state.paused);
    Press(KeyCode::Space);
    EXPECT_TRUE(state.paused);

    const struct {
        KeyCode key;
        std::optional<int> seat;
    } ships[] = {
        {KeyCode::Alpha3, 2}, {KeyCode::Alpha0, 9}, {KeyCode::F, std::nullopt}, {KeyCode::Alpha1, 0}};
    for (const auto& s : ships) {
        Press(s.key);
        EXPECT_EQ(state.followed, s.seat);
        ASSERT_FALSE(followed.empty());
        EXPECT_EQ(followed.back(), s.seat);
    }
}

TEST_F(ReplayBarTest, TheSeekBarAsksForTheFrameWhereThePointerIsLetGo) {
    // A click at its middle.
    ASSERT_TRUE(UiDriver::Click(bar->Track()->gameObject()));
    const auto clicked = bar->TakeSeek();
    ASSERT_TRUE(clicked.has_value());
    EXPECT_NEAR(static_cast<double>(*clicked), kLength / 2.0, kLength / 200.0);
    // A drag from a tenth to four fifths: shown under the pointer while held, sought where let go.
    UiDriver::Drag(OnTrack(0.1f), OnTrack(0.8f));
    Tick();
    const auto dragged = bar->TakeSeek();
    ASSERT_TRUE(dragged.has_value());
    EXPECT_NEAR(static_cast<double>(*dragged), kLength * 0.8, kLength / 200.0);
    // Past the track's end: its last frame.
    UiDriver::Drag(OnTrack(0.5f), OnTrack(1.3f));
    Tick();
    EXPECT_EQ(bar->TakeSeek(), std::optional<uint32_t>(kLength));
}

TEST_F(ReplayBarTest, ButtonsPickSpeedShipFreeCameraAndTheWayOut) {
    GameObject* panel = bar->Track()->gameObject()->transform()->parent()->gameObject();
    const struct {
        const char* button;
        int speed;
    } speeds[] = {{"Speed8", 3}, {"SpeedMax", 4}, {"Speed2", 1}, {"Speed1", 0}};
    for (const auto& s : speeds) {
        ASSERT_TRUE(UiDriver::Click(UiDriver::Find(panel, s.button))) << s.button;
        EXPECT_EQ(state.speed, s.speed) << s.button;
    }
    EXPECT_EQ(ReplayBar::kSpeeds[4], 0) << "the last speed is the fastest that still draws";
    ASSERT_TRUE(UiDriver::Click(UiDriver::Find(panel, "Ship7")));
    EXPECT_EQ(state.followed, std::optional<int>(6));
    ASSERT_TRUE(UiDriver::Click(UiDriver::Find(panel, "FreeCamera")));
    EXPECT_EQ(state.followed, std::nullopt);
    ASSERT_TRUE(UiDriver::Click(UiDriver::Find(panel, "Pause")));
    EXPECT_TRUE(state.paused);
    Tick();
    EXPECT_EQ(UiDriver::Find(panel, "Pause/Text")->GetComponent<Text>()->text(), "播放");
    EXPECT_FALSE(bar->CloseRequested());
    ASSERT_TRUE(UiDriver::Click(UiDriver::Find(panel, "Close")));
    EXPECT_TRUE(bar->CloseRequested());
}

TEST_F(ReplayBarTest, MarksClockAndTheFilesReasonShowWhatTheRecordingHolds) {
    GameObject* panel = bar->Track()->gameObject()->transform()->parent()->gameObject();
    const struct {
        const char* mark;
        float share;
    } marks[] = {{"Marks/Sunk0", 0.25f}, {"Marks/Sunk1", 0.5f}, {"Marks/BaseFell2", 2999.0f / kLength}};
    for (const auto& m : marks) {
        GameObject* go = UiDriver::Find(bar->Track()->gameObject(), m.mark);
        ASSERT_NE(go, nullptr) << m.mark;
        EXPECT_NEAR(UiDriver::ScreenCenter(go).x, OnTrack(m.share).x, 1.0f) << m.mark;
    }
    bar->ShowFrame(1830);
    Tick();
    EXPECT_EQ(UiDriver::Find(panel, "Clock/Text")->GetComponent<Text>()->text(), "01:01 / 01:40");
    EXPECT_EQ(UiDriver::Find(panel, "Frame/Text")->GetComponent<Text>()->text(), "帧 1830 / 3000");
    GameObject* note = UiDriver::Find(panel, "Message");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->activeInHierarchy());
    EXPECT_EQ(UiDriver::Find(panel, "Message/Text")->GetComponent<Text>()->text(), message);
    // A long seek is told there while it runs, and the file's reason comes back after it.
    bar->ShowBusy("跳转到 01:00 …");
    Tick();
    EXPECT_EQ(UiDriver::Find(panel, "Message/Text")->GetComponent<Text>()->text(), "跳转到 01:00 …");
    bar->ShowBusy("");
    Tick();
    EXPECT_EQ(UiDriver::Find(panel, "Message/Text")->GetComponent<Text>()->text(), message);
    // A whole file: no reason over the bar.
    bar->SetRecording(kLength, {}, 10, "");
    Tick();
    panel = bar->Track()->gameObject()->transform()->parent()->gameObject();
    EXPECT_FALSE(UiDriver::Find(panel, "Message")->activeInHierarchy());
    bar->ShowBusy("跳转到 00:10 …");
    Tick();
    EXPECT_TRUE(UiDriver::Find(panel, "Message")->activeInHierarchy());
    bar->ShowBusy("");
    Tick();
    EXPECT_FALSE(UiDriver::Find(panel, "Message")->activeInHierarchy());
    EXPECT_EQ(UiDriver::Find(bar->Track()->gameObject(), "Marks/Sunk0"), nullptr);
}

}  // namespace
}  // namespace naval
