// Esc over the harbour's windows: the one drawn on top goes first, through its own close control.

#include "app/windows/WindowKeys.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiDriver.h"
#include "ui/lobby/testing/HarbourTestSupport.h"

namespace naval {
namespace {

// Adds a key handler to a logged-in harbour and counts how often an Esc finds no window to close.
class WindowKeysTest : public testing::HarbourFixture {
  protected:
    void SetUp() override {
        LogIn();
        keys = GameObject::Create("WindowKeys")->AddComponent<WindowKeys>();
        keys->fallback = [this] { ++fallbacks; };
    }
    // The key is down for one frame and then released, so that the next call is a new press. The
    // wait lets a closing window finish before the test looks at it.
    void Esc() {
        Input::SetKey(KeyCode::Escape, true);
        Tick();
        Input::SetKey(KeyCode::Escape, false);
        Seconds(0.3f);
    }
    WindowKeys* keys = nullptr;
    int fallbacks = 0;
};

// With both windows open, three presses close SoundOption, then MusicSetting, and then raise
// fallbacks from 0 to 1.
TEST_F(WindowKeysTest, EscClosesTheWindowDrawnOnTopFirstThenTheNextThenRunsTheFallback) {
    // The pop-up layer is drawn over the common one: opened first, it is still on top.
    Windows().OpenWindow("SoundOptionView");
    Seconds(0.3f);
    Windows().OpenWindow("MusicSettingView");
    Seconds(0.3f);
    ASSERT_TRUE(Open("SoundOption") && Open("MusicSetting")) << ::testing::PrintToString(Windows().openWindowNames());
    Esc();
    EXPECT_FALSE(Open("SoundOption"));
    EXPECT_TRUE(Open("MusicSetting"));
    Esc();
    EXPECT_FALSE(Open("MusicSetting"));
    EXPECT_EQ(fallbacks, 0);
    // Names the windows that remain once both are closed; the third Esc must leave this list
    // unchanged.
    const std::vector<std::string> harbour = Windows().openWindowNames();
    Esc();
    EXPECT_EQ(fallbacks, 1) << "no window left to close";
    EXPECT_EQ(Windows().openWindowNames(), harbour);
}

// The first Esc takes the focus from the chat input, and the second closes the window.
TEST_F(WindowKeysTest, AnEscThatEndsATextEditClosesNothing) {
    GameObject* input = Find("MainIslands", "NormalModeObj/ChatView/Input");
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(UiDriver::Type(input, "舵"));
    Windows().OpenWindow("MusicSettingView");
    Seconds(0.3f);
    ASSERT_TRUE(Open("MusicSetting"));
    // The field must still have the focus after the window opens, or the first Esc would have no
    // edit to end.
    ASSERT_TRUE(input->GetComponent<InputField>()->isFocused());
    Esc();
    EXPECT_FALSE(input->GetComponent<InputField>()->isFocused());
    EXPECT_TRUE(Open("MusicSetting")) << "the Esc was the text field's";
    Esc();
    EXPECT_FALSE(Open("MusicSetting"));
}

}  // namespace
}  // namespace naval
