// The harbour's sound settings window over the music manager.

#include <gtest/gtest.h>

#include "foundation/Constant.h"
#include "foundation/audio/MusicMgr.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "ui/lobby/MusicSettingView.h"
#include "ui/lobby/testing/HarbourTestSupport.h"

namespace naval {
namespace {

// Each test starts logged in, with sound on and the settings window already open.
class SoundOptionTest : public testing::HarbourFixture {
  protected:
    void SetUp() override {
        LogIn();
        // The start's music fades in a step a frame; the manager ignores volume writes meanwhile.
        for (int i = 0; i < 250; ++i) Tick();
        // The sound system on, music and effects playing.
        Constant::bStopMusicSystem = false;
        // The mutes are cleared after the sound system is switched on, because the manager refuses
        // to un-mute music while it is off.
        MusicMgr::set_is_music_stop(false);
        MusicMgr::set_is_effect_stop(false);
        ASSERT_TRUE(Click("PublicFunc", "Option"));
        ASSERT_TRUE(Open("SoundOption"));
    }
    // The flag is global, so the destructor sets it back to true even when a test stops at a
    // failed assertion.
    ~SoundOptionTest() override { Constant::bStopMusicSystem = true; }
    Slider* Music() { return Find("SoundOption", "Panel/MusicSlider")->GetComponent<Slider>(); }
    // The mute tip is an image that is enabled or disabled, so its enabled state is what the
    // player sees.
    bool MusicTip() {
        return Find("SoundOption", "Panel/MusicBtn/DisableTip")->GetComponent<Image>()->enabled();
    }
};

// Covers both directions: the manager's volume reaches the slider on opening, and a drag reaches
// the manager and the saved preferences before the window closes.
TEST_F(SoundOptionTest, TheSliderWritesTheVolumeAtOnceAndClosingKeepsIt) {
    EXPECT_FALSE(Menu().checkClick()) << "the islands do not take touches under the window";
    // Written while the window is open. The open slider is not told, so the window is closed and
    // opened again to make it read 0.5.
    MusicMgr::set_Music_Volume(0.5f);
    ASSERT_TRUE(Click("SoundOption", "Panel/CloseBtn"));
    Tick();
    ASSERT_TRUE(Click("PublicFunc", "Option"));
    EXPECT_FLOAT_EQ(Music()->value(), 0.5f) << "shows the manager's volume";
    // Dragged to the left end of its track: 0.
    GameObject* handle = Find("SoundOption", "Panel/MusicSlider/HandleArea/Handle");
    // The drag is far longer than the track, so the slider stops at its minimum.
    ASSERT_TRUE(UiDriver::DragBy(handle, {-2000.0f, 0.0f}));
    Tick();
    EXPECT_FLOAT_EQ(MusicMgr::Music_Volume(), 0.0f);
    ASSERT_TRUE(PlayerPrefs::HasKey("music_volume"));
    // The default of -1 tells a stored 0 from a missing value.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music_volume", -1.0f), 0.0f);
    ASSERT_TRUE(Click("SoundOption", "Panel/CloseBtn"));
    Tick();
    EXPECT_FALSE(Windows().IsLoad("SoundOption"));
    EXPECT_FLOAT_EQ(MusicMgr::Music_Volume(), 0.0f);
    EXPECT_TRUE(Menu().checkClick());
}

// Starts un-muted, so the first click gives muted, tip on and slider off, and the second click
// gives the reverse.
TEST_F(SoundOptionTest, TheMuteButtonShowsWhatTheMusicManagerAccepted) {
    const bool start = MusicMgr::Music_is_Off();
    ASSERT_FALSE(start);
    ASSERT_TRUE(Click("SoundOption", "Panel/MusicBtn"));
    EXPECT_EQ(MusicMgr::Music_is_Off(), !start);
    EXPECT_EQ(MusicTip(), !start);
    EXPECT_EQ(Music()->enabled(), start);
    ASSERT_TRUE(Click("SoundOption", "Panel/MusicBtn"));
    EXPECT_EQ(MusicMgr::Music_is_Off(), start);
    EXPECT_EQ(MusicTip(), start);

    // With the sound system switched off the manager mutes but refuses to un-mute.
    Constant::bStopMusicSystem = true;
    // Music is playing at this point: the first click mutes it, and the second asks for sound and
    // is refused. Window and manager must still agree on muted.
    ASSERT_TRUE(Click("SoundOption", "Panel/MusicBtn"));
    ASSERT_TRUE(Click("SoundOption", "Panel/MusicBtn"));
    EXPECT_TRUE(MusicMgr::Music_is_Off()) << "refused";
    EXPECT_TRUE(MusicTip());
    EXPECT_FALSE(Music()->enabled());
}

// Uses the other settings window, MusicSetting, so the one opened by SetUp is closed first.
TEST_F(SoundOptionTest, TheBattleWindowFindsItsControlsByNameAndRefreshesOnEveryShow) {
    ASSERT_TRUE(Click("SoundOption", "Panel/CloseBtn"));
    Windows().OpenWindow<MusicSettingView>();
    Tick();
    ASSERT_TRUE(Open("MusicSetting"));
    auto* view = dynamic_cast<MusicSettingView*>(Windows().GetUIBase("MusicSetting"));
    ASSERT_NE(view, nullptr);
    for (const SettingInfo& info : view->m_SettingInfos) {
        EXPECT_NE(info.m_pButton, nullptr);
        EXPECT_NE(info.m_pSlider, nullptr);
        EXPECT_NE(info.m_DisableObj, nullptr);
    }
    ASSERT_TRUE(Click("MusicSetting", "Panel/setting/Effect/Button"));
    EXPECT_TRUE(MusicMgr::Effect_is_Off());
    // Entry 1 belongs to the effects, the setting whose button was just clicked.
    EXPECT_TRUE(view->m_SettingInfos[1].m_DisableObj->activeSelf());
    // Changed behind the window's back: the next show reads it again.
    Windows().HideWindow<MusicSettingView>();
    MusicMgr::set_Effect_Volume(0.25f);
    Windows().OpenWindow<MusicSettingView>();
    EXPECT_FLOAT_EQ(view->m_SettingInfos[1].m_pSlider->value(), 0.25f);
    ASSERT_TRUE(Click("MusicSetting", "Panel/ReturnBtn"));
    Tick();
    EXPECT_FALSE(Windows().IsLoad("MusicSetting"));

    // A template without "setting" leaves the window without working controls.
    data_.Write("UI/Prefab/MusicSettingBare.xml",
                "<GameObject name=\"MusicSettingBare\" layer=\"UI\"><Component type=\"RectTransform\"/>"
                "<Component type=\"MusicSettingView\"/></GameObject>");
    // Opens the same view class on the bare template; its controls must stay null and opening it
    // must not crash.
    Windows().OpenWindowFull<MusicSettingView>("MusicSettingBare", "MusicSettingBare");
    auto* bare = dynamic_cast<MusicSettingView*>(Windows().GetUIBase("MusicSettingBare"));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->m_SettingInfos[0].m_pButton, nullptr);
    EXPECT_EQ(bare->m_ReturnBtn, nullptr);
}

}  // namespace
}  // namespace naval
