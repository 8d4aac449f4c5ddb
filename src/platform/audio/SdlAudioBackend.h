#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceMixer.h"

namespace naval {

// Real output through an SDL audio device whose callback is our own mixer: the voices are summed
// in float and limited, so a crowded battle is turned down instead of clipped; positional voices
// are attenuated by their distance to the listener.
class SdlAudioBackend final : public AudioBackend {
  public:
    // Opens the audio device; null and an error line when there is none.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;

    Voice Play(const AudioClip& clip, const VoiceParams& params) override;
    void Stop(Voice v) override;
    void Pause(Voice v) override;
    void Resume(Voice v) override;
    void Update(Voice v, const VoiceParams& params) override;
    bool IsPlaying(Voice v) const override;
    void SetListener(bool present, Vector3 position) override;
    void Tick(float seconds) override;

  private:
    SdlAudioBackend() = default;
    static void Callback(void* self, unsigned char* stream, int len);
    const std::vector<std::int16_t>* PcmOf(const AudioClip& clip);
    float GainOf(const VoiceParams& p) const;

    unsigned device_ = 0;
    // Decoded clips, kept for the backend's life: the mixer reads them on the audio thread. A
    // failure is remembered as an empty buffer.
    std::map<const AudioClip*, std::unique_ptr<std::vector<std::int16_t>>> pcm_;
    std::map<Voice, VoiceParams> voices_;
    Voice next_ = 1;
    Vector3 listener_{};
    mutable std::mutex mixLock_;         // guards mixer_ against the audio thread
    std::unique_ptr<VoiceMixer> mixer_;  // made once the device gave its rate and channels
};

}  // namespace naval
