#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Component.h"

namespace naval {

class AudioClip;

// A sound source on a scene object. It plays through the installed backend
// while its object is active and it is enabled; disabling it stops it, and
// with playOnAwake it starts its clip whenever it is enabled.
class AudioSource final : public Component {
  public:
    ~AudioSource() override;

    AudioClip* clip() const { return clip_; }
    void SetClip(AudioClip* clip);
    bool loop() const { return params_.loop; }
    void SetLoop(bool loop);
    bool playOnAwake = true;
    bool mute() const { return params_.mute; }
    void SetMute(bool mute);
    // 0 to 1; other values are clamped.
    float volume() const { return params_.volume; }
    void SetVolume(float volume);
    float spatialBlend() const { return params_.spatialBlend; }
    void SetSpatialBlend(float blend);
    AudioRolloffMode rolloffMode() const { return params_.rolloff; }
    void SetRolloffMode(AudioRolloffMode mode);
    float minDistance() const { return params_.minDistance; }
    void SetMinDistance(float d);
    float maxDistance() const { return params_.maxDistance; }
    void SetMaxDistance(float d);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Sounding: not paused, not finished.
    bool isPlaying() const;

    AudioBackend::Voice voice() const { return voice_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void Push();
    // The backend when the voice still belongs to it, else null.
    AudioBackend* Owner() const;

    AudioClip* clip_ = nullptr;
    VoiceParams params_;
    AudioBackend::Voice voice_ = 0;
    std::uint64_t generation_ = 0;  // of the backend the voice belongs to
};

}  // namespace naval
