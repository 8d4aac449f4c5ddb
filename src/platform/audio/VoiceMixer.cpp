/*
 * Sums the active voices into a float buffer, then scales each frame by a shared limiter gain and
 * writes 16-bit samples. Each voice keeps its own read position between calls, and the limiter
 * gain carries over too, so the block size does not change the result. Nothing here locks, so a
 * caller that mixes on one thread and edits voices on another must guard both.
 */
#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace naval {

namespace {
constexpr float kFull = 32768.0f;
constexpr int kMaxChannels = 8;
}  // namespace

// At 44100 Hz the release time is 5292 frames and release_ is about 0.00019; after that many quiet
// frames about 37% of the gap to 1 is left.
VoiceMixer::VoiceMixer(int rate, int channels)
    : rate_(std::max(rate, 1)),
      channels_(std::clamp(channels, 1, kMaxChannels)),
      release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(rate_)))) {}

void VoiceMixer::Add(Id id, const std::int16_t* samples, std::size_t frames, float gain, bool loop) {
    // An empty looped voice would never advance in Mix and would keep its inner loop running
    // forever.
    if (!samples || frames == 0) return;
    voices_[id] = Voice{samples, frames, 0, gain, loop};
}

void VoiceMixer::SetGain(Id id, float gain) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.gain = gain;
}

void VoiceMixer::SetPaused(Id id, bool paused) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = paused;
}

void VoiceMixer::Remove(Id id) {
    voices_.erase(id);
}

bool VoiceMixer::Paused(Id id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && it->second.paused;
}

void VoiceMixer::Mix(std::int16_t* out, std::size_t frames) {
    const auto ch = static_cast<std::size_t>(channels_);
    std::vector<float> sum(frames * ch, 0.0f);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (v.paused || v.gain <= 0.0f) {
            // A silent voice still runs on, as it would be heard to.
            if (!v.paused) {
                v.at += frames;
                if (v.at >= v.frames) {
                    if (!v.loop) {
                        it = voices_.erase(it);
                        continue;
                    }
                    // A 5-frame loop at position 3 that skips 9 frames lands on 12 % 5 = 2.
                    v.at %= v.frames;
                }
            }
            ++it;
            continue;
        }
        const float g = v.gain / kFull;
        std::size_t f = 0;
        bool ended = false;
        while (f < frames) {
            // Stops at the end of the voice or of the block, whichever is nearer, so a short loop
            // can wrap several times within one block.
            const std::size_t n = std::min(frames - f, v.frames - v.at);
            const std::int16_t* src = v.samples + v.at * ch;
            float* dst = sum.data() + f * ch;
            for (std::size_t i = 0; i < n * ch; ++i) dst[i] += static_cast<float>(src[i]) * g;
            f += n;
            v.at += n;
            if (v.at == v.frames) {
                if (!v.loop) {
                    ended = true;
                    break;
                }
                v.at = 0;
            }
        }
        it = ended ? voices_.erase(it) : std::next(it);
    }

    for (std::size_t f = 0; f < frames; ++f) {
        float* s = sum.data() + f * ch;
        float peak = 0.0f;
        for (std::size_t c = 0; c < ch; ++c) {
            const float a = std::fabs(s[c]);
            if (a * kFull > 32767.0f) ++overFullScale_;
            peak = std::max(peak, a);
        }
        // Down at once to what this frame needs, back up smoothly.
        limiterGain_ += (1.0f - limiterGain_) * release_;
        if (peak * limiterGain_ > kCeiling) {
            // Two voices at 30000 sum to 1.83 of full scale; the gain drops to about 0.52 and the
            // peak leaves at about 31130.
            limiterGain_ = kCeiling / peak;
            ++limitedFrames_;
        }
        for (std::size_t c = 0; c < ch; ++c) {
            const float v = std::clamp(s[c] * limiterGain_ * kFull, -32768.0f, 32767.0f);
            out[f * ch + c] = static_cast<std::int16_t>(std::lround(v));
        }
    }
}

}  // namespace naval
