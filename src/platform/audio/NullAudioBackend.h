#pragma once

#include <map>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace naval {

// Output that plays nothing but keeps every voice's state and advances it in
// real time, so headless runs and tests see sources start, pause and finish.
class NullAudioBackend final : public AudioBackend {
  public:
    struct VoiceState {
        std::string clip;
        double length = 0;
        double position = 0;
        bool playing = false;
        bool paused = false;
        VoiceParams params;
    };

    Voice Play(const AudioClip& clip, const VoiceParams& params) override;
    void Stop(Voice v) override;
    void Pause(Voice v) override;
    void Resume(Voice v) override;
    void Update(Voice v, const VoiceParams& params) override;
    bool IsPlaying(Voice v) const override;
    void SetListener(bool present, Vector3 position) override;
    void Tick(float seconds) override;

    // Ends a voice as if its clip had run out.
    void Finish(Voice v);
    const VoiceState* Find(Voice v) const;
    // Voices started and not stopped (finished ones included), by number.
    const std::map<Voice, VoiceState>& voices() const { return voices_; }
    int SoundingCount() const;
    bool listenerPresent() const { return listener_; }
    Vector3 listenerPosition() const { return listenerPos_; }

  private:
    std::map<Voice, VoiceState> voices_;
    Voice next_ = 1;
    bool listener_ = false;
    Vector3 listenerPos_{};
};

}  // namespace naval
