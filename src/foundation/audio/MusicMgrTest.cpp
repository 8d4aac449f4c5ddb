#include "foundation/audio/MusicMgr.h"

#include <gtest/gtest.h>

#include "foundation/audio/AudioSourceDetection.h"
#include "foundation/audio/Music_Scan.h"
#include "foundation/audio/SoundTestFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"

namespace naval {
namespace {

constexpr const char* kHarbour = "Music/BGM_Harbour";
constexpr const char* kBattle = "Music/BGM_Battle";
constexpr const char* kBlood = "Music/BGM_WarBlood";
constexpr const char* kCannon = "Music/Effect_Cannon";

using MusicMgrTest = testing::SoundTest;

TEST_F(MusicMgrTest, ShippedSwitchMutesEverythingAndSavesNothing) {
    MusicMgr::Init();
    EXPECT_EQ(MusicMgr::Music_Volume(), 0.0f);
    EXPECT_EQ(MusicMgr::Effect_Volume(), 0.0f);
    EXPECT_TRUE(MusicMgr::is_music_stop());
    EXPECT_TRUE(MusicMgr::is_effect_stop());
    MusicMgr::Switch_MusicStop();
    EXPECT_TRUE(MusicMgr::is_music_stop());
    EXPECT_EQ(PlayerPrefs::GetInt("music_stop", -1), 1);
    MusicMgr::set_is_effect_stop(false);
    EXPECT_TRUE(MusicMgr::is_effect_stop());

    MusicMgr::Play_Effect(kCannon, false);
    const TAudioSource* pool = MusicMgr::EffectPool(kCannon);
    ASSERT_EQ(pool->Actitves.size(), 1u);
    EXPECT_TRUE(pool->Actitves[0]->isPlaying());  // plays, muted
    EXPECT_TRUE(null->Find(pool->Actitves[0]->voice())->params.mute);

    MusicMgr::Save();
    EXPECT_FALSE(PlayerPrefs::HasKey("effect_stop"));
    EXPECT_FALSE(PlayerPrefs::HasKey("music_volume"));
}

TEST_F(MusicMgrTest, WithTheSwitchOffSettingsAreReadStoredAndPushed) {
    Constant::bStopMusicSystem = false;
    PlayerPrefs::SetInt("effect_stop", 1);
    PlayerPrefs::SetFloat("music_volume", 0.4f);
    MusicMgr::Init();
    EXPECT_FALSE(MusicMgr::is_music_stop());
    EXPECT_TRUE(MusicMgr::is_effect_stop());
    EXPECT_FLOAT_EQ(MusicMgr::Music_Volume(), 0.4f);
    EXPECT_FLOAT_EQ(MusicMgr::temp_music_volume, 0.4f);

    MusicMgr::play_Music(kHarbour, true);
    MusicMgr::Play_Effect(kCannon, false);
    AudioSource* music = MusicMgr::MusicPool(kHarbour)->Actitves[0];
    AudioSource* fx = MusicMgr::EffectPool(kCannon)->Actitves[0];
    EXPECT_FLOAT_EQ(music->volume(), 0.4f);
    EXPECT_TRUE(fx->mute());
    MusicMgr::set_Effect_Volume(0.7f);
    MusicMgr::Switch_EffectStop();
    MusicMgr::set_Music_Volume(0.9f);
    EXPECT_FLOAT_EQ(fx->volume(), 0.7f);
    EXPECT_FALSE(fx->mute());
    EXPECT_FLOAT_EQ(music->volume(), 0.9f);
    EXPECT_FLOAT_EQ(null->Find(music->voice())->params.volume, 0.9f);
    EXPECT_EQ(PlayerPrefs::GetInt("effect_stop"), 0);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("effect_volume"), 0.7f);

    MusicMgr::Switch_MusicStop();
    MusicMgr::Save();
    // Saved to the settings file: a fresh read finds the four keys.
    Settings reread(engine.settings().file());
    EXPECT_EQ(reread.GetInt("music_stop", -1), 1);
    EXPECT_EQ(reread.GetInt("effect_stop", -1), 0);
    EXPECT_FLOAT_EQ(reread.GetFloat("music_volume"), 0.9f);
    EXPECT_FLOAT_EQ(reread.GetFloat("effect_volume"), 0.7f);
}

TEST_F(MusicMgrTest, FadeFallsSwitchesAndRisesOneStepPerFrame) {
    Constant::bStopMusicSystem = false;
    MusicMgr::Init();
    MusicMgr::set_Music_Volume(0.05f);
    MusicMgr::Play_Music(kHarbour, true);
    Frames(1);  // from level 0.05 to 0.04
    EXPECT_NEAR(MusicMgr::music_volume, 0.04f, 1e-6);
    EXPECT_FLOAT_EQ(MusicMgr::Music_Volume(), 0.05f);  // the player's level meanwhile
    MusicMgr::set_Music_Volume(0.8f);                  // ignored during a fade
    EXPECT_FLOAT_EQ(MusicMgr::Music_Volume(), 0.05f);
    MusicMgr::Play_Music(kBattle, true);  // while falling: the newer target wins
    Frames(20);
    EXPECT_EQ(MusicMgr::MusicPool(kHarbour), nullptr);
    ASSERT_NE(MusicMgr::MusicPool(kBattle), nullptr);
    EXPECT_EQ(Sounding(MusicMgr::MusicPool(kBattle)), 1);
    EXPECT_FALSE(MusicMgr::bStart);
    EXPECT_TRUE(MusicMgr::bAcceptMusic_volume);
    EXPECT_GE(MusicMgr::music_volume, 0.05f - 1e-6);
    EXPECT_FLOAT_EQ(MusicMgr::MusicPool(kBattle)->Actitves[0]->volume(), MusicMgr::music_volume);
    EXPECT_EQ(MusicMgr::GetCurActitveMusic(), kBattle);

    // The next change fades the old track out: its source stops at the switch.
    MusicMgr::Play_Music(kBlood, false);
    AudioSource* old = MusicMgr::MusicPool(kBattle)->Actitves[0];
    Frames(5);
    EXPECT_TRUE(old->isPlaying());
    Frames(10);
    EXPECT_FALSE(old->isPlaying());
    EXPECT_EQ(Sounding(MusicMgr::MusicPool(kBlood)), 1);
}

TEST_F(MusicMgrTest, FadeFromSilenceSwitchesAtOnceAndTheSamePathIsIgnoredWhileItSounds) {
    MusicMgr::Init();
    MusicMgr::Play_Music(kHarbour, false);
    MusicMgr::Play_Music(kHarbour, false);  // while it fades in: nothing new
    Frames(1);
    EXPECT_EQ(Sounding(MusicMgr::MusicPool(kHarbour)), 1);
    EXPECT_FALSE(MusicMgr::pMusic_Scan->bStartMusicFade);
    const std::uint64_t heard = AudioSystem::PlayedCount("BGM_Harbour");
    MusicMgr::Play_Music(kHarbour, false);  // while it sounds: nothing new
    Frames(1);
    EXPECT_EQ(MusicMgr::MusicPool(kHarbour)->Actitves.size(), 1u);
    EXPECT_EQ(AudioSystem::PlayedCount("BGM_Harbour"), heard);
    Frames(200);  // the 2 s clip ends and is returned by a scan
    EXPECT_TRUE(MusicMgr::MusicPool(kHarbour)->Actitves.empty());
    EXPECT_TRUE(MusicMgr::bCurActitveMusicOver);
}

// A track asked for again after it went silent plays again, however it went: asking for it is
// all a scene does for its music.
TEST_F(MusicMgrTest, ATrackThatEndedOrWasStoppedPlaysWhenAskedForAgain) {
    const struct {
        const char* how;
        void (*silence)();
    } cases[] = {
        {"ended", [] {}},
        {"stopped", [] { MusicMgr::Stop_All_Music(); }},
        {"stopped on its own", [] { MusicMgr::Stop_Music(kHarbour); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        MusicMgr::Init();
        MusicMgr::Play_Music(kHarbour, false);
        Frames(1);
        ASSERT_EQ(Sounding(MusicMgr::MusicPool(kHarbour)), 1);
        c.silence();
        Frames(200);  // past the 2 s clip's end and a scan
        ASSERT_EQ(Sounding(MusicMgr::MusicPool(kHarbour)), 0);
        const std::uint64_t heard = AudioSystem::PlayedCount("BGM_Harbour");
        MusicMgr::Play_Music(kHarbour, false);
        Frames(1);
        EXPECT_EQ(Sounding(MusicMgr::MusicPool(kHarbour)), 1);
        EXPECT_EQ(AudioSystem::PlayedCount("BGM_Harbour"), heard + 1);
        EXPECT_EQ(MusicMgr::GetCurActitveMusic(), kHarbour);
        MusicMgr::Reset();
    }
}

// One track played once by one request and looped by another (a fallen port's music and a
// level's own): each plays as its request asks, on a new source or a reused one.
TEST_F(MusicMgrTest, EachRequestPlaysTheTrackWithItsOwnLoop) {
    MusicMgr::Init();
    MusicMgr::play_Music(kBlood, false);
    ASSERT_FALSE(MusicMgr::MusicPool(kBlood)->Actitves[0]->loop());
    Frames(200);  // the 1.2 s clip ends; its source goes idle
    ASSERT_TRUE(MusicMgr::MusicPool(kBlood)->Actitves.empty());
    MusicMgr::play_Music(kBlood, true);
    ASSERT_EQ(MusicMgr::MusicPool(kBlood)->Actitves.size(), 1u);
    EXPECT_TRUE(MusicMgr::MusicPool(kBlood)->Actitves[0]->loop());
    Frames(300);  // far past the clip's length: it still sounds
    EXPECT_EQ(Sounding(MusicMgr::MusicPool(kBlood)), 1);
    MusicMgr::Stop_Music(kBlood);
    MusicMgr::play_Music(kBlood, false);
    Frames(200);
    EXPECT_EQ(Sounding(MusicMgr::MusicPool(kBlood)), 0) << "played once, it ends";
}

TEST_F(MusicMgrTest, StoppingAnEffectForARoleLeavesTheOthersPlaying) {
    MusicMgr::Init();
    MusicMgr::Play_Effect3D(kCannon, 1, 0, 2, true, 7);
    MusicMgr::Play_Effect3D(kCannon, 3, 0, 4, true, 9);
    MusicMgr::Play_Effect3D(kCannon, 5, 0, 6, true, -1);
    TAudioSource* pool = MusicMgr::EffectPool(kCannon);
    ASSERT_EQ(pool->Actitves.size(), 3u);
    EXPECT_EQ(pool->Actitves[0]->gameObject()->transform()->position().x, 1.0f);
    EXPECT_EQ(pool->Actitves[0]->maxDistance(), 30.0f);
    EXPECT_EQ(pool->Actitves[0]->rolloffMode(), AudioRolloffMode::Linear);
    EXPECT_EQ(MusicMgr::CurActitveEffectCout, 3);
    MusicMgr::Stop_Effect(kCannon, 7);
    EXPECT_EQ(pool->Actitves.size(), 2u);
    EXPECT_EQ(Sounding(pool), 2);
    EXPECT_EQ(MusicMgr::CurActitveEffectCout, 2);
    // The returned source is reused, its role cleared.
    ASSERT_EQ(pool->UnActitves.size(), 1u);
    EXPECT_EQ(pool->UnActitves[0]->gameObject()->GetComponent<AudioSourceDetection>()->RoleId, -1);
    // Enabling the idle source starts it: it is heard once, not started twice.
    const std::uint64_t heard = AudioSystem::PlayedCount("Effect_Cannon");
    MusicMgr::Play_Effect3D(kCannon, 0, 0, 0, true, 0);
    EXPECT_EQ(AudioSystem::PlayedCount("Effect_Cannon"), heard + 1);
    EXPECT_EQ(Sounding(pool), 3);
    EXPECT_TRUE(pool->UnActitves.empty());
    EXPECT_EQ(MusicMgr::m_MusicMgrParentObj->childCount(), 3u);
    // A pool plays only through the call of its kind.
    MusicMgr::Play_Effect(kCannon, true);
    EXPECT_EQ(pool->Actitves.size(), 3u);
    MusicMgr::Stop_Effect(kCannon, 0);
    EXPECT_EQ(Sounding(pool), 0);
    EXPECT_EQ(MusicMgr::CurActitveEffectCout, 0);
}

TEST_F(MusicMgrTest, PausedSourcesWaitAndCountsFollowReturnsAndClears) {
    MusicMgr::Init();
    MusicMgr::play_Music(kBlood, false);  // 1.2 s
    MusicMgr::Play_Effect(kCannon, false);
    EXPECT_EQ(MusicMgr::CurActitveEffectCout, 2);  // music counts too
    MusicMgr::Pause_Music(kBlood);
    Frames(250);  // 4 s: scans ran, the effect ended
    EXPECT_EQ(MusicMgr::MusicPool(kBlood)->Actitves.size(), 1u);
    EXPECT_FALSE(MusicMgr::bCurActitveMusicOver);
    EXPECT_TRUE(MusicMgr::EffectPool(kCannon)->Actitves.empty());
    EXPECT_EQ(MusicMgr::CurActitveEffectCout, 1);
    MusicMgr::Continue_Music(kBlood);
    Frames(120);
    EXPECT_TRUE(MusicMgr::MusicPool(kBlood)->Actitves.empty());
    EXPECT_EQ(MusicMgr::CurActitveEffectCout, 0);

    MusicMgr::play_Music(kBlood, false);
    MusicMgr::play_Music(kBlood, false);
    EXPECT_EQ(MusicMgr::CurActitveEffectCout, 2);
    MusicMgr::Clear_Music(kBlood);
    EXPECT_EQ(MusicMgr::CurActitveEffectCout, 0);
    EXPECT_EQ(MusicMgr::MusicPool(kBlood), nullptr);
    EXPECT_EQ(MusicMgr::m_MusicMgrParentObj->childCount(), 1u);  // the cannon's idle source
}

TEST_F(MusicMgrTest, MissingClipIsReportedAndReturnedAtTheNextScan) {
    MusicMgr::Init();
    MusicMgr::Play_Effect("Music/NoSuchClip", false);
    EXPECT_TRUE(log.Has(LogType::Error, "音效文件对于corvane 有问题！请检查Music/NoSuchClip"));
    EXPECT_EQ(MusicMgr::EffectPool("Music/NoSuchClip")->Actitves.size(), 1u);
    MusicMgr::Disable_Over_Audio();
    EXPECT_TRUE(MusicMgr::EffectPool("Music/NoSuchClip")->Actitves.empty());
    MusicMgr::Stop_Music("Music/NoPool");  // operations on a path without a pool do nothing
    MusicMgr::Clear_Effect("Music/NoPool");
}

TEST_F(MusicMgrTest, QuietPositionalSourcesAreSilenced) {
    Constant::bStopMusicSystem = false;
    MusicMgr::Init();
    MusicMgr::set_Effect_Volume(0.05f);
    MusicMgr::Play_Effect3D(kCannon, 0, 0, 0, true, 3);
    AudioSource* s = MusicMgr::EffectPool(kCannon)->Actitves[0];
    Frames(2);
    EXPECT_EQ(s->volume(), 0.0f);
    EXPECT_FLOAT_EQ(s->gameObject()->GetComponent<AudioSourceDetection>()->volume, 0.0f);
}

TEST_F(MusicMgrTest, ParentDestroyedElsewhereLeavesNoDanglingSources) {
    MusicMgr::Init();
    MusicMgr::Play_Effect(kCannon, true);
    MusicMgr::play_Music(kHarbour, true);
    Object::DestroyImmediate(MusicMgr::m_MusicMgrParentObj);
    EXPECT_EQ(MusicMgr::m_MusicMgrParentObj, nullptr);
    EXPECT_EQ(MusicMgr::EffectPool(kCannon), nullptr);
    EXPECT_EQ(MusicMgr::CurActitveEffectCout, 0);
    MusicMgr::Stop_All_Music();
    MusicMgr::Disable_Over_Audio();
    MusicMgr::Play_Effect(kCannon, false);  // still plays, from a source at the scene root
    EXPECT_EQ(Sounding(MusicMgr::EffectPool(kCannon)), 1);
}

}  // namespace
}  // namespace naval
