#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace naval {

// Real output through SDL2_mixer: every voice on a mixer channel, positional
// voices attenuated by their distance to the listener.
class SdlMixerBackend final : public AudioBackend {
  public:
    // Opens the audio device; null and an error line when there is none.
    static std::unique_ptr<SdlMixerBackend> Open();
    ~SdlMixerBackend() override;

    Voice Play(const AudioClip& clip, const VoiceParams& params) override;
    void Stop(Voice v) override;
    void Pause(Voice v) override;
    void Resume(Voice v) override;
    void Update(Voice v, const VoiceParams& params) override;
    bool IsPlaying(Voice v) const override;
    void SetListener(bool present, Vector3 position) override;
    void Tick(float seconds) override;

  private:
    SdlMixerBackend() = default;
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    int ChannelOf(Voice v) const;
    void Apply(int channel, const VoiceParams& p) const;

    std::map<const AudioClip*, Mix_Chunk*> chunks_;
    struct Playing {
        int channel;
        VoiceParams params;
    };
    std::map<Voice, Playing> voices_;
    std::vector<Voice> channelOwner_;  // voice on each channel, 0 for none
    Voice next_ = 1;
    Vector3 listener_{};
};

}  // namespace naval
