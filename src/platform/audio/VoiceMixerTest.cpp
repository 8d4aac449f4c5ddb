/*
 * Checks the mixer and the clip decoder without an audio device, by calling Mix and DecodePcm
 * directly and inspecting the samples. The mixer tests go from exact sums of a few values, through
 * looping and pausing, to loud material that must engage the limiter. The last one replays a
 * recorded list of voice starts against real clips. Tests that read clips or the list find them
 * through SourceDir.
 */
#include "platform/audio/VoiceMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipStore.h"
#include "platform/audio/PcmDecode.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// Without the variable the paths are relative to the working directory, so the tests must then be
// started from the source root.
std::filesystem::path SourceDir() {
    const char* s = std::getenv("NAVAL_SOURCE_DIR");
    return std::filesystem::path(s ? s : ".");
}

// Mixes in small blocks to exercise the positions and gain kept between calls. The last block is
// cut to fit: 8 frames in blocks of 3 are mixed as 3, 3 and 2.
std::vector<std::int16_t> MixFrames(VoiceMixer& m, std::size_t frames, std::size_t block = 7) {
    std::vector<std::int16_t> out(frames * static_cast<std::size_t>(m.channels()));
    for (std::size_t f = 0; f < frames; f += block) {
        const std::size_t n = std::min(block, frames - f);
        m.Mix(out.data() + f * static_cast<std::size_t>(m.channels()), n);
    }
    return out;
}

// Below the ceiling the mixer is a plain sum: what each voice gives, times its gain.
TEST(VoiceMixerTest, AQuietMixIsThePlainSumOfTheVoices) {
    // The loudest sum in the cases below is (12000 + 6000) * 0.8 = 14400, well under the ceiling,
    // so the limiter must stay idle.
    const std::vector<std::int16_t> ramp = {0, 1000, -2000, 3000, -4000, 5000, 12000, -15000};
    const std::vector<std::int16_t> steady(8, 6000);
    struct Case {
        const char* what;
        std::vector<std::pair<const std::vector<std::int16_t>*, float>> voices;
    } cases[] = {
        {"one voice at full gain", {{&ramp, 1.0f}}},
        {"one voice at 0.8", {{&ramp, 0.8f}}},
        {"two voices that stay under full scale", {{&ramp, 0.8f}, {&steady, 0.8f}}},
        {"a muted voice adds nothing", {{&ramp, 1.0f}, {&steady, 0.0f}}},
    };
    for (const Case& c : cases) {
        VoiceMixer m(44100, 1);
        VoiceMixer::Id id = 1;
        for (const auto& [pcm, gain] : c.voices) m.Add(id++, pcm->data(), pcm->size(), gain, false);
        const auto out = MixFrames(m, 8, 3);
        for (std::size_t i = 0; i < 8; ++i) {
            float want = 0;
            for (const auto& [pcm, gain] : c.voices) want += static_cast<float>((*pcm)[i]) * gain;
            // The tolerance of 1 covers rounding to whole samples.
            EXPECT_NEAR(out[i], want, 1.0f) << c.what << ", sample " << i;
        }
        EXPECT_EQ(m.overFullScale(), 0u) << c.what;
        EXPECT_EQ(m.limitedFrames(), 0u) << c.what;
    }
}

// A voice runs out, loops or holds its place while paused, whatever the block sizes.
TEST(VoiceMixerTest, VoicesRunOutLoopAndHoldTheirPlaceWhilePaused) {
    const std::vector<std::int16_t> five = {100, 200, 300, 400, 500};
    struct Case {
        const char* what;
        bool loop;
        // A change takes effect before the frame with that number is mixed.
        int pauseAt, resumeAt;  // frame numbers, -1 for none
        std::vector<std::int16_t> want;
        bool heldAtEnd;
    } cases[] = {
        {"once", false, -1, -1, {100, 200, 300, 400, 500, 0, 0, 0, 0}, false},
        {"looped", true, -1, -1, {100, 200, 300, 400, 500, 100, 200, 300, 400}, true},
        {"paused for two frames", false, 2, 4, {100, 200, 0, 0, 300, 400, 500, 0, 0}, false},
    };
    for (const Case& c : cases) {
        VoiceMixer m(8000, 1);
        m.Add(7, five.data(), five.size(), 1.0f, c.loop);
        std::vector<std::int16_t> got;
        for (int f = 0; f < 9; ++f) {
            if (f == c.pauseAt) m.SetPaused(7, true);
            if (f == c.resumeAt) m.SetPaused(7, false);
            // No case expects -1, so a Mix that left the sample unwritten would show up.
            std::int16_t s = -1;
            m.Mix(&s, 1);
            got.push_back(s);
        }
        EXPECT_EQ(got, c.want) << c.what;
        EXPECT_EQ(m.Has(7), c.heldAtEnd) << c.what;
    }
}

// Two loud voices in step: a clamping sum would flatten every peak; the limiter turns the mix
// down at once, keeps the wave's shape under the ceiling and gives the gain back once it is quiet.
TEST(VoiceMixerTest, ALoudSumIsTurnedDownInsteadOfClippedAndTheGainComesBack) {
    const int rate = 8000;
    // Stereo buffers: loud holds 4000 frames, half a second at this rate, and quiet holds 8000.
    std::vector<std::int16_t> loud(static_cast<std::size_t>(rate) / 2 * 2),
        quiet(static_cast<std::size_t>(rate) * 2);
    for (std::size_t f = 0; f < loud.size() / 2; ++f) {
        const auto v =
            static_cast<std::int16_t>(std::lround(30000 * std::sin(0.05 * static_cast<double>(f))));
        loud[2 * f] = v;
        // The right channel is the left one inverted, so a gain applied to one side only, or a
        // mix-up of the channels, would be visible.
        loud[2 * f + 1] = static_cast<std::int16_t>(-v);
    }
    for (std::size_t f = 0; f < quiet.size() / 2; ++f)
        quiet[2 * f] = quiet[2 * f + 1] = static_cast<std::int16_t>(f % 2 ? 3000 : -3000);

    VoiceMixer m(rate, 2);
    // Both voices read the same buffer in step, so the sum reaches about 60000, nearly twice full
    // scale.
    m.Add(1, loud.data(), loud.size() / 2, 1.0f, false);
    m.Add(2, loud.data(), loud.size() / 2, 1.0f, false);
    const auto hot = MixFrames(m, loud.size() / 2, 64);
    EXPECT_GT(m.overFullScale(), 0u);
    EXPECT_GT(m.limitedFrames(), 0u);
    // 0.95 * 32768 is 31129.6, which rounds to 31130 in the output; the added 1 leaves room for
    // that.
    const auto ceiling = static_cast<int>(VoiceMixer::kCeiling * 32768.0f) + 1;
    int top = 0;
    for (std::size_t i = 0; i < hot.size(); ++i) {
        ASSERT_LE(std::abs(static_cast<int>(hot[i])), ceiling) << "sample " << i;
        top = std::max(top, std::abs(static_cast<int>(hot[i])));
        // The sign of the wave survives, and both channels are turned down alike.
        if (loud[i] != 0) {
            // The gain stays above 0.5 and the sum is twice the source value, so even a source
            // sample of 1 does not round to 0.
            ASSERT_EQ(hot[i] > 0, loud[i] > 0) << "sample " << i;
        }
    }
    EXPECT_GT(top, ceiling - 400);  // turned down to the ceiling, not far below it
    // The voice was exactly as long as the mixed stretch, and reaching its last frame is enough to
    // drop it.
    EXPECT_FALSE(m.Has(1));

    // After about ten release times the quiet voice is heard at its own level again.
    m.Add(3, quiet.data(), quiet.size() / 2, 1.0f, false);
    const auto after = MixFrames(m, quiet.size() / 2, 64);
    const std::size_t settled = static_cast<std::size_t>(10 * VoiceMixer::kReleaseSeconds * rate) * 2;
    // The gain is still only a little above 0.52, so the first quiet sample of -3000 comes out at
    // roughly half its size.
    EXPECT_LT(std::abs(after[0]), 3000);  // still turned down just after the loud part
    for (std::size_t i = settled; i < after.size(); ++i) ASSERT_NEAR(after[i], quiet[i], 1) << "sample " << i;
    // The quiet voice peaks at about 0.09 of full scale, so none of its frames pulls the gain down
    // again and the gap to 1 only shrinks.
    EXPECT_NEAR(m.gain(), 1.0f, 1e-3f);
}

// Clips decode from their bytes to the device's rate and channels without a device.
TEST(PcmDecodeTest, ClipsDecodeToTheRequestedRateAndChannels) {
    AudioClipStore store(SourceDir() / "data");
    AudioClip* ogg = store.Load("Music/Effect_Cannon");
    ASSERT_NE(ogg, nullptr);
    // The WAV is put together in memory, which fixes its rate, length and level without needing a
    // data file.
    std::string wavBytes = "RIFF";
    {
        const std::uint32_t n = 4000;  // half a second at 8 kHz, 8-bit mono, a square wave
        // Writes the low byte first, as WAV requires: le(8000, 4) gives the bytes 40 1f 00 00.
        auto le = [](std::uint32_t v, int bytes) {
            std::string s;
            for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
            return s;
        };
        std::string data;
        // 8-bit WAV samples are unsigned around 0x80, so 0x40 and 0xc0 swing by half of full
        // scale. The level flips every 20 samples, which makes a 200 Hz wave.
        for (std::uint32_t i = 0; i < n; ++i) data += static_cast<char>(i / 20 % 2 ? 0xc0 : 0x40);
        // The RIFF size counts everything after itself: 36 bytes of header and the n data bytes.
        wavBytes += le(36 + n, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) +
                    le(8000, 4) + le(1, 2) + le(8, 2) + "data" + le(n, 4) + data;
    }
    auto wav = AudioClip::FromBytes("square", "wav", wavBytes, "square.wav");
    ASSERT_NE(wav, nullptr);
    struct Case {
        const AudioClip* clip;
        int rate, channels;
    } cases[] = {{ogg, 44100, 2}, {ogg, 48000, 1}, {wav.get(), 44100, 2}, {wav.get(), 22050, 1}};
    for (const Case& c : cases) {
        std::vector<std::int16_t> pcm;
        ASSERT_TRUE(DecodePcm(*c.clip, c.rate, c.channels, pcm)) << c.clip->name();
        // Dividing by the channels turns values into frames, and dividing by the rate then gives
        // seconds to compare with the clip's own length.
        const double frames = static_cast<double>(pcm.size()) / c.channels;
        EXPECT_NEAR(frames / c.rate, c.clip->length(), 0.02) << c.clip->name() << " at " << c.rate;
        int loudest = 0;
        for (std::size_t i = 0; i < pcm.size(); ++i) {
            loudest = std::max(loudest, std::abs(static_cast<int>(pcm[i])));
            if (c.channels == 2 && i % 2 == 1) {
                // This holds for mono sources; a cannon clip whose two sides differed would fail
                // here.
                ASSERT_EQ(pcm[i], pcm[i - 1]) << "a mono clip is the same on both sides";
            }
        }
        EXPECT_GT(loudest, 4000) << c.clip->name() << " decodes to sound, not silence";
    }
    // The capture has to exist before the failing decode, so that the error line is there to be
    // checked.
    testing::LogCapture log;
    std::vector<std::int16_t> pcm;
    // The bytes start with the Ogg marker but hold no stream, so the decode must fail, leave the
    // output empty and name the clip in the log.
    const AudioClip broken("broken", "OggS and then nothing", "ogg", 1.0);
    EXPECT_FALSE(DecodePcm(broken, 44100, 2, pcm));
    EXPECT_TRUE(pcm.empty());
    EXPECT_TRUE(log.Has(LogType::Error, "Sound clip broken: cannot decode"));
}

// The voices one local battle started (its first minute, every level at 0.8), mixed offline
// as the device would have them: a plain sum goes past full scale, the mix never reaches it.
TEST(VoiceMixerTest, ABattlesVoicesMixWithoutASampleAtFullScale) {
    struct Start {
        double time;
        std::string clip;
        float gain;
        bool loop;
    };
    std::vector<Start> starts;
    std::ifstream in(SourceDir() / "src/platform/audio/testdata/battle_voices.txt");
    ASSERT_TRUE(in) << "battle_voices.txt";
    for (std::string line; std::getline(in, line);) {
        // Blank lines and lines starting with # are skipped; any other row must give time, clip,
        // gain and a loop flag, where nonzero means looped.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        Start s;
        int loop = 0;
        ASSERT_TRUE(row >> s.time >> s.clip >> s.gain >> loop) << line;
        s.loop = loop != 0;
        starts.push_back(s);
    }
    // Too short a list could pass without loading the mixer.
    ASSERT_GT(starts.size(), 50u);

    const int rate = 44100, ch = 2;
    AudioClipStore store(SourceDir() / "data");
    std::map<std::string, std::vector<std::int16_t>> pcm;
    // Each clip is decoded once, before any mixing. The mixer keeps bare pointers into these
    // vectors, so they must not change from here on.
    for (const Start& s : starts) {
        if (pcm.count(s.clip)) continue;
        AudioClip* clip = store.Load("Music/" + s.clip);
        ASSERT_NE(clip, nullptr) << s.clip;
        ASSERT_TRUE(DecodePcm(*clip, rate, ch, pcm[s.clip])) << s.clip;
    }

    VoiceMixer m(rate, ch);
    const std::size_t block = 1024;
    std::vector<std::int16_t> out(block * ch);
    std::uint64_t atFullScale = 0;
    std::size_t next = 0;
    // Mixing goes on for three seconds past the last start. This takes the last row as the latest,
    // so the rows must be in time order.
    const auto end = static_cast<std::size_t>((starts.back().time + 3.0) * rate);
    for (std::size_t f = 0; f < end;) {
        // Voices start on their frame: the block is cut there.
        std::size_t n = block;
        while (next < starts.size() && static_cast<std::size_t>(starts[next].time * rate) <= f) {
            const auto& v = pcm[starts[next].clip];
            // Each start has its own id, so two plays of the same clip overlap instead of the
            // later one replacing the earlier.
            m.Add(next + 1, v.data(), v.size() / ch, starts[next].gain, starts[next].loop);
            ++next;
        }
        if (next < starts.size())
            n = std::min(n, std::max<std::size_t>(1, static_cast<std::size_t>(starts[next].time * rate) - f));
        m.Mix(out.data(), n);
        // Each comparison adds 0 or 1, so this counts samples at either end of the range.
        for (std::size_t i = 0; i < n * ch; ++i) atFullScale += out[i] >= 32767 || out[i] <= -32767;
        f += n;
    }
    // Without this check the test could pass on a mix that never needed the limiter.
    EXPECT_GT(m.overFullScale(), 0u)
        << "the battle's plain sum no longer passes full scale: the test lost its load";
    EXPECT_EQ(atFullScale, 0u);
    RecordProperty("plain_sum_over_full_scale", std::to_string(m.overFullScale()));
    RecordProperty("frames_turned_down", std::to_string(m.limitedFrames()));
}

}  // namespace
}  // namespace naval
