/*
 * Stands in for a sound device by keeping voices in a map and moving their positions on in Tick,
 * and also holds the distance formula of AudioBackend. A voice that runs out stays in the map,
 * marked as not playing, until Stop erases it. Calls with an unknown voice number change nothing.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"

namespace naval {

float AudioBackend::DistanceGain(const VoiceParams& p, float d) {
    float g = 1.0f;
    if (p.rolloff == AudioRolloffMode::Linear) {
        if (d >= p.maxDistance) {
            g = 0.0f;
        } else if (d > p.minDistance && p.maxDistance > p.minDistance) {
            // With distances 1 and 30, d = 15.5 gives 1 - 14.5 / 29 = 0.5.
            g = 1.0f - (d - p.minDistance) / (p.maxDistance - p.minDistance);
        }
    } else if (d > p.minDistance && d > 0.0f) {
        g = p.minDistance / d;  // inverse distance, the logarithmic curve
    }
    const float blend = std::clamp(p.spatialBlend, 0.0f, 1.0f);
    // Mixes full volume with the distance gain: blend 0.5 and g 0.25 give 0.5 + 0.125 = 0.625.
    return (1.0f - blend) + blend * std::clamp(g, 0.0f, 1.0f);
}

AudioBackend::Voice NullAudioBackend::Play(const AudioClip& clip, const VoiceParams& params) {
    // Numbers start at 1 and are not reused after Stop, which leaves 0 free to mean no voice.
    const Voice v = next_++;
    voices_[v] = {clip.name(), clip.length(), 0.0, true, false, params};
    return v;
}

void NullAudioBackend::Stop(Voice v) {
    voices_.erase(v);
}

void NullAudioBackend::Pause(Voice v) {
    if (auto it = voices_.find(v); it != voices_.end()) it->second.paused = true;
}

void NullAudioBackend::Resume(Voice v) {
    if (auto it = voices_.find(v); it != voices_.end()) it->second.paused = false;
}

void NullAudioBackend::Update(Voice v, const VoiceParams& params) {
    if (auto it = voices_.find(v); it != voices_.end()) it->second.params = params;
}

bool NullAudioBackend::IsPlaying(Voice v) const {
    const VoiceState* s = Find(v);
    return s && s->playing && !s->paused;
}

void NullAudioBackend::SetListener(bool present, Vector3 position) {
    listener_ = present;
    listenerPos_ = position;
}

void NullAudioBackend::Tick(float seconds) {
    for (auto& [v, s] : voices_) {
        if (!s.playing || s.paused) continue;
        s.position += seconds;
        if (s.position < s.length) continue;
        // The overshoot carries into the next round: 3.3 s into a 1 s clip becomes 0.3. A zero
        // length must not loop, as subtracting 0 would never end.
        if (s.params.loop && s.length > 0) {
            while (s.position >= s.length) s.position -= s.length;
        } else {
            s.playing = false;
        }
    }
}

void NullAudioBackend::Finish(Voice v) {
    if (auto it = voices_.find(v); it != voices_.end()) it->second.playing = false;
}

const NullAudioBackend::VoiceState* NullAudioBackend::Find(Voice v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second;
}

int NullAudioBackend::SoundingCount() const {
    int n = 0;
    for (const auto& [v, s] : voices_) n += s.playing && !s.paused;
    return n;
}

}  // namespace naval
