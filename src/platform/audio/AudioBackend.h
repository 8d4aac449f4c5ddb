#pragma once

#include <cstdint>

#include "platform/engine/Vector3.h"

namespace naval {

class AudioClip;

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

// How one voice sounds; sent again whenever a source changes.
struct VoiceParams {
    bool loop = false;
    float volume = 1.0f;
    bool mute = false;
    float spatialBlend = 0.0f;  // 0: 2D, 1: fully positional
    Vector3 position{};
    AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
};

// Sound output. Voices are numbered from 1; 0 means "none".
class AudioBackend {
  public:
    using Voice = std::uint64_t;

    virtual ~AudioBackend() = default;

    // Starts the clip from its beginning; 0 when it cannot.
    virtual Voice Play(const AudioClip& clip, const VoiceParams& params) = 0;
    virtual void Stop(Voice v) = 0;
    virtual void Pause(Voice v) = 0;
    virtual void Resume(Voice v) = 0;
    virtual void Update(Voice v, const VoiceParams& params) = 0;
    // Sounding: started, not paused, not finished.
    virtual bool IsPlaying(Voice v) const = 0;
    virtual void SetListener(bool present, Vector3 position) = 0;
    // Once per rendered frame with the real frame time.
    virtual void Tick(float seconds) = 0;

    // The gain a positional voice gets at a distance (shared by the backends).
    static float DistanceGain(const VoiceParams& p, float distance);
};

}  // namespace naval
