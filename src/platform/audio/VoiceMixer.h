#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

namespace naval {

// Sums voices of interleaved 16-bit PCM in float and keeps the sum inside full scale. A sum that
// would pass the ceiling lowers one gain over all channels at once to what that frame needs; the
// gain then comes back to 1 over about kReleaseSeconds, so a loud moment is quieter instead of
// clipped and a quiet mix passes unchanged.
class VoiceMixer {
  public:
    using Id = std::uint64_t;
    static constexpr float kCeiling = 0.95f;  // of full scale
    static constexpr float kReleaseSeconds = 0.12f;

    VoiceMixer(int rate, int channels);

    // `samples` (frames × channels values) is the caller's and must outlive the voice.
    void Add(Id id, const std::int16_t* samples, std::size_t frames, float gain, bool loop);
    void SetGain(Id id, float gain);
    void SetPaused(Id id, bool paused);
    void Remove(Id id);
    // Added and not yet run out (a paused voice counts).
    bool Has(Id id) const { return voices_.count(id) != 0; }
    bool Paused(Id id) const;

    // Writes `frames` frames of the mix and advances every sounding voice by as many; voices that
    // ran out are dropped.
    void Mix(std::int16_t* out, std::size_t frames);

    int channels() const { return channels_; }
    int rate() const { return rate_; }
    // Samples whose plain sum went past full scale (what a clamping mixer would have clipped).
    std::uint64_t overFullScale() const { return overFullScale_; }
    // Frames the limiter turned down.
    std::uint64_t limitedFrames() const { return limitedFrames_; }
    float gain() const { return limiterGain_; }

  private:
    struct Voice {
        const std::int16_t* samples;
        std::size_t frames;
        std::size_t at = 0;
        float gain;
        bool loop;
        bool paused = false;
    };
    int rate_;
    int channels_;
    float release_;  // share of the distance to 1 the gain recovers per frame
    float limiterGain_ = 1.0f;
    std::map<Id, Voice> voices_;
    std::uint64_t overFullScale_ = 0;
    std::uint64_t limitedFrames_ = 0;
};

}  // namespace naval
