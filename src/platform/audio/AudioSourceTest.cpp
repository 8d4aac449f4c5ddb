/*
 * Checks clips, sources, the listener, the play record and the SDL backend through their public
 * calls. The fixture installs a fresh null backend for each test, so voices can be inspected by
 * number and move on by the seconds given to AudioSystem::Tick, without sound hardware. Clips come
 * from the data folder or from WAV bytes built in memory, whose length is known exactly. The play
 * record and the set of logged clip names belong to the process, so tests clear the former and use
 * names of their own for the latter.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipStore.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/Time.h"

namespace naval {
namespace {

std::filesystem::path SourceData() {
    const char* s = std::getenv("NAVAL_SOURCE_DIR");
    return std::filesystem::path(s ? s : ".") / "data";
}

// A PCM WAV of `seconds` of silence at 8 kHz, 8-bit mono.
std::string Wav(double seconds) {
    const auto n = static_cast<std::uint32_t>(seconds * 8000);
    // Least significant byte first, as RIFF wants: le(8000, 4), which is 0x1F40, gives 40 1F 00
    // 00.
    auto le = [](std::uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
        return s;
    };
    // 36 is what follows the size field besides the samples: 4 for WAVE, 24 for the fmt chunk and
    // 8 for the data header. One byte per frame makes the byte rate equal the sample rate, so
    // Wav(0.5) holds 4000 sample bytes and lasts 0.5 s. Unsigned 8-bit silence is 0x80, not 0.
    return "RIFF" + le(36 + n, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) +
           le(8000, 4) + le(1, 2) + le(8, 2) + "data" + le(n, 4) + std::string(n, '\x80');
}

TEST(AudioClipTest, LengthsFromTheHeaders) {
    testing::LogCapture log;
    AudioClipStore store(SourceData());
    AudioClip* clip = store.Load("Music/BGM_Harbour");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 2.0, 0.01);
    EXPECT_EQ(clip->format(), "ogg");
    EXPECT_EQ(store.Load("Music/BGM_Harbour"), clip);  // read once
    EXPECT_EQ(store.Load("Music/NoSuchClip"), nullptr);
    // This would lead back to the same existing file, so a null result shows that the path check
    // refused it.
    EXPECT_EQ(store.Load("../data/Music/BGM_Harbour"), nullptr);

    auto wav = AudioClip::FromBytes("w", "wav", Wav(0.5), "w.wav");
    ASSERT_NE(wav, nullptr);
    EXPECT_DOUBLE_EQ(wav->length(), 0.5);
    EXPECT_EQ(AudioClip::FromBytes("b", "ogg", "OggS but not really", "b.ogg"), nullptr);
    EXPECT_TRUE(log.Has(LogType::Error, "Sound clip b.ogg: broken ogg headers"));
    EXPECT_EQ(AudioClip::FromBytes("m", "mp3", "ID3", "m.mp3"), nullptr);
}

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Null() returns null for other backends, so this comes first; a fresh null backend also
        // numbers its voices from 1 and has none left from an earlier test.
        AudioSystem::Install(nullptr);
        null = AudioSystem::Null();
        engine.sceneManager().RegisterScene("S", [](Scene&) {});
        engine.sceneManager().LoadScene("S");
        engine.Tick(0.0f);
        clip = AudioClip::FromBytes("tone", "wav", Wav(1.0), "tone.wav");
        go = GameObject::Create("src");
        src = go->AddComponent<AudioSource>();
        // SetClip itself starts nothing: a test hears a voice after Play, or after an OnEnable
        // with the clip in place.
        src->SetClip(clip.get());
    }
    testing::LogCapture log;
    // Declared before engine, which gets its address: members are built in order and destroyed in
    // reverse, so the clock outlives the engine.
    ManualClock clock;
    Engine engine{EngineConfig{"data", {}, &clock}};
    NullAudioBackend* null = nullptr;
    std::unique_ptr<AudioClip> clip;
    GameObject* go = nullptr;
    AudioSource* src = nullptr;
};

TEST_F(AudioSourceTest, PlaysPausesAndFinishesInRealTime) {
    src->SetVolume(1.5f);
    EXPECT_EQ(src->volume(), 1.0f);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    AudioSystem::Tick(5.0f);  // paused: no progress
    src->UnPause();
    // 0.6 s of the 1 s clip leaves it sounding; the second step reaches 1.2 s and ends it.
    AudioSystem::Tick(0.6f);
    EXPECT_TRUE(src->isPlaying());
    AudioSystem::Tick(0.6f);
    EXPECT_FALSE(src->isPlaying());

    src->SetLoop(true);
    src->Play();
    // Three rounds and 0.3 s: without the loop the voice would have ended.
    AudioSystem::Tick(3.3f);
    EXPECT_TRUE(src->isPlaying());
    src->SetMute(true);
    EXPECT_TRUE(null->Find(src->voice())->params.mute);
}

TEST_F(AudioSourceTest, VoicesOfAReplacedBackendAreLetGo) {
    src->Play();
    AudioSystem::Install(nullptr);
    NullAudioBackend* fresh = AudioSystem::Null();
    fresh->Play(*clip, {});  // voice 1 of the new backend, as the old one was
    EXPECT_FALSE(src->isPlaying());
    // The source still holds number 1 here; passing it on would end the new backend's voice.
    src->Stop();
    EXPECT_EQ(fresh->SoundingCount(), 1);
}

TEST_F(AudioSourceTest, EnablingPlaysAndDisablingStops) {
    src->SetEnabled(false);
    src->SetEnabled(true);  // playOnAwake
    EXPECT_TRUE(src->isPlaying());
    src->SetEnabled(false);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(null->voices().size(), 0u);
    src->Play();
    EXPECT_TRUE(log.Has(LogType::Warning, "Can not play a disabled audio source"));
}

TEST_F(AudioSourceTest, PositionalVoicesFollowTheirObjectAndTheListener) {
    src->SetSpatialBlend(1.0f);
    src->SetRolloffMode(AudioRolloffMode::Linear);
    src->SetMinDistance(1);
    src->SetMaxDistance(30);
    go->transform()->SetPosition({10, 0, 0});
    src->Play();
    EXPECT_EQ(null->Find(src->voice())->params.position.x, 10.0f);
    go->transform()->SetPosition({16, 0, 0});
    GameObject::Create("AudioListener")->AddComponent<AudioListener>();
    engine.Tick(0.016f);
    EXPECT_EQ(null->Find(src->voice())->params.position.x, 16.0f);
    EXPECT_TRUE(null->listenerPresent());
    VoiceParams p = null->Find(src->voice())->params;
    // 1 - (15.5 - 1) / (30 - 1) = 0.5; at 40, past the maximum, the gain is 0.
    EXPECT_FLOAT_EQ(AudioBackend::DistanceGain(p, 15.5f), 0.5f);
    EXPECT_FLOAT_EQ(AudioBackend::DistanceGain(p, 40.0f), 0.0f);
    p.spatialBlend = 0;
    EXPECT_FLOAT_EQ(AudioBackend::DistanceGain(p, 40.0f), 1.0f);
}

// Tests and silent runs read what was heard from the play record, whatever the backend.
TEST_F(AudioSourceTest, ThePlayRecordNotesEveryStartedVoiceWithItsClipAndTime) {
    AudioSystem::ClearPlayed();
    // Moves the engine's time past zero, so the checks on first.time can't pass on the field's
    // default of 0.
    clock.Advance(2.5);
    engine.Tick(0.5f);
    src->Play();
    src->Play();  // a restart is heard again
    auto other = AudioClip::FromBytes("boom", "wav", Wav(0.2), "boom.wav");
    GameObject* at = GameObject::Create("boom");
    at->transform()->SetPosition({3, 0, 4});
    AudioSource* positional = at->AddComponent<AudioSource>();
    positional->playOnAwake = false;
    positional->SetClip(other.get());
    positional->SetSpatialBlend(1.0f);
    positional->SetMute(true);
    positional->Play();
    // Nothing starts without a clip or on a disabled source: nothing is noted.
    at->AddComponent<AudioSource>()->Play();
    positional->SetEnabled(false);
    positional->Play();

    ASSERT_EQ(AudioSystem::Played().size(), 3u);
    EXPECT_EQ(AudioSystem::PlayedCount("tone"), 2u);
    EXPECT_EQ(AudioSystem::PlayedCount("boom"), 1u);
    EXPECT_EQ(AudioSystem::PlayedCount("nothing"), 0u);
    // A copy, like last below, because the loop further down pushes both entries out of the record
    // while last.seq is still needed.
    const PlayedSound first = AudioSystem::Played().front();
    EXPECT_EQ(first.clip, "tone");
    EXPECT_FALSE(first.positional);
    EXPECT_FLOAT_EQ(first.time, Time::time());
    EXPECT_EQ(first.frame, Time::frameCount());
    EXPECT_GT(first.time, 0.0f);
    const PlayedSound last = AudioSystem::Played().back();
    // Relative, as numbering runs on through ClearPlayed: the restart took first.seq + 1.
    EXPECT_EQ(last.seq, first.seq + 2);
    EXPECT_EQ(last.clip, "boom");
    EXPECT_TRUE(last.positional);
    EXPECT_TRUE(last.muted);
    EXPECT_EQ(last.position.z, 4.0f);

    // A long silent run keeps the latest voices only, and every count.
    for (std::size_t i = 0; i < AudioSystem::kPlayedKept + 10; ++i) src->Play();
    // 266 more starts push out everything older, boom too, while the count for tone becomes 2 +
    // 266 = 268, which is 256 + 12.
    EXPECT_EQ(AudioSystem::Played().size(), AudioSystem::kPlayedKept);
    EXPECT_EQ(AudioSystem::PlayedCount("tone"), AudioSystem::kPlayedKept + 12);
    EXPECT_EQ(AudioSystem::Played().front().clip, "tone");
    const std::uint64_t lastSeq = AudioSystem::Played().back().seq;
    EXPECT_EQ(lastSeq, last.seq + AudioSystem::kPlayedKept + 10);
    AudioSystem::ClearPlayed();
    EXPECT_TRUE(AudioSystem::Played().empty());
    EXPECT_TRUE(AudioSystem::PlayedCounts().empty());
}

TEST_F(AudioSourceTest, TheLogNamesEachClipOnceWhenItIsFirstHeard) {
    // Names no other test here plays: a clip is announced once per process, so a name heard
    // earlier would give no line.
    auto horn = AudioClip::FromBytes("Test_LogHorn", "wav", Wav(0.2), "horn.wav");
    auto bell = AudioClip::FromBytes("Test_LogBell", "wav", Wav(0.2), "bell.wav");
    src->SetClip(horn.get());
    for (int i = 0; i < 3; ++i) src->Play();
    src->SetClip(bell.get());
    src->SetMute(true);
    src->Play();
    src->Play();
    auto lines = [&](const std::string& clip) {
        int n = 0;
        for (const std::string& m : log.Messages()) n += m.find("\"" + clip + "\"") != std::string::npos;
        return n;
    };
    EXPECT_EQ(lines("Test_LogHorn"), 1);
    EXPECT_EQ(lines("Test_LogBell"), 1);
    EXPECT_TRUE(log.Has(LogType::Log, "Sound: \"Test_LogHorn\" plays (its first voice of the run)"));
    EXPECT_TRUE(log.Has(LogType::Log, "Sound: \"Test_LogBell\" plays muted"));
    // Clearing the play record does not name them again.
    AudioSystem::ClearPlayed();
    src->Play();
    EXPECT_EQ(lines("Test_LogBell"), 1);
}

// The real backend on SDL's dummy driver: no sound card needed.
TEST(SdlAudioBackendTest, PlaysAShippedClipOnTheDummyDriver) {
    testing::LogCapture log;
    // Set before Open, as SDL picks its driver when audio is initialised.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = SdlAudioBackend::Open();
    if (!backend) GTEST_SKIP() << "no SDL audio driver";
    AudioClipStore store(SourceData());
    AudioClip* clip = store.Load("Music/Effect_Explosion");
    ASSERT_NE(clip, nullptr);
    VoiceParams p;
    // A looping voice can't run out between the checks, however long they take.
    p.loop = true;
    const auto v = backend->Play(*clip, p);
    ASSERT_NE(v, 0u);
    EXPECT_TRUE(backend->IsPlaying(v));
    backend->Pause(v);
    EXPECT_FALSE(backend->IsPlaying(v));
    backend->Resume(v);
    EXPECT_TRUE(backend->IsPlaying(v));
    // Many voices at once: the mixer grows its channels.
    for (int i = 0; i < 40; ++i) EXPECT_NE(backend->Play(*clip, p), 0u);
    backend->Stop(v);
    EXPECT_FALSE(backend->IsPlaying(v));
    backend->Tick(0.016f);
    // Built with the constructor, past the checks of FromBytes, so that the backend itself meets
    // bytes it can't decode and answers 0.
    const auto broken = AudioClip("x", "RIFF....WAVEjunk", "wav", 1.0);
    EXPECT_EQ(backend->Play(broken, p), 0u);
}

}  // namespace
}  // namespace naval
