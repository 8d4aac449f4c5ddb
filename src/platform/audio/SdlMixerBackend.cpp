/*
 * Plays each voice on an SDL_mixer channel and maps voice numbers to channels. A voice records its
 * channel and channelOwner_ records the voice on that channel; a voice controls the channel only
 * while both agree, because channels are reused. Play finds or adds a free channel, and Tick
 * releases finished ones and renews the volume of positional voices. Decoded chunks are shared by
 * all plays of a clip and live until the backend is destroyed.
 */
#include "platform/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {
constexpr int kInitialChannels = 32;
}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogError(std::string("SDL audio: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debug::LogError(std::string("SDL_mixer: cannot open the audio device: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend());
    // Sized by the count SDL_mixer reports, so each index in the vector is a channel that exists.
    b->channelOwner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    return b;
}

SdlMixerBackend::~SdlMixerBackend() {
    // Every channel must stop before the chunks are freed, since a playing channel reads from its
    // chunk.
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::ChunkOf(const AudioClip& clip) {
    if (auto it = chunks_.find(&clip); it != chunks_.end()) return it->second;
    SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
    // The 1 makes SDL_mixer close rw itself, whether or not the decode succeeds.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) Debug::LogError("SDL_mixer: cannot decode clip " + clip.name() + ": " + Mix_GetError());
    chunks_[&clip] = chunk;  // a failure is remembered too
    return chunk;
}

// Gives -1 once the channel has passed to another voice. If voice 5 ended on channel 3 and voice 9
// took it over, Stop(5) must not halt voice 9. Callers have to check for -1, because SDL_mixer
// reads it as all channels.
int SdlMixerBackend::ChannelOf(Voice v) const {
    auto it = voices_.find(v);
    if (it == voices_.end()) return -1;
    const int ch = it->second.channel;
    return ch >= 0 && static_cast<std::size_t>(ch) < channelOwner_.size() && channelOwner_[ch] == v ? ch : -1;
}

void SdlMixerBackend::Apply(int channel, const VoiceParams& p) const {
    float gain = p.mute ? 0.0f : p.volume;
    if (p.spatialBlend > 0.0f) {
        const float dx = p.position.x - listener_.x, dy = p.position.y - listener_.y,
                    dz = p.position.z - listener_.z;
        gain *= DistanceGain(p, std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    // A gain of 0.8 becomes 102 of 128.
    Mix_Volume(channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

AudioBackend::Voice SdlMixerBackend::Play(const AudioClip& clip, const VoiceParams& params) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return 0;
    int ch = -1;
    for (std::size_t i = 0; i < channelOwner_.size(); ++i) {
        // Asks SDL_mixer rather than channelOwner_, so a finished voice's channel can be reused
        // before Tick has released it.
        if (!Mix_Playing(static_cast<int>(i)) && !Mix_Paused(static_cast<int>(i))) {
            ch = static_cast<int>(i);
            break;
        }
    }
    if (ch < 0) {
        ch = static_cast<int>(channelOwner_.size());
        // With 32 channels all busy, 64 are requested and the new voice takes index 32. If no
        // channel was added, the voice is refused with 0.
        channelOwner_.resize(
            static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(channelOwner_.size() * 2))), 0);
        if (static_cast<std::size_t>(ch) >= channelOwner_.size()) return 0;
    }
    const Voice v = next_++;
    // The volume is set before playback starts, so the first samples do not sound at the level of
    // the channel's previous voice.
    Apply(ch, params);
    if (Mix_PlayChannel(ch, chunk, params.loop ? -1 : 0) < 0) {
        Debug::LogError(std::string("SDL_mixer: cannot play: ") + Mix_GetError());
        return 0;
    }
    channelOwner_[static_cast<std::size_t>(ch)] = v;
    voices_[v] = {ch, params};
    return v;
}

void SdlMixerBackend::Stop(Voice v) {
    if (const int ch = ChannelOf(v); ch >= 0) {
        Mix_HaltChannel(ch);
        channelOwner_[static_cast<std::size_t>(ch)] = 0;
    }
    voices_.erase(v);
}

void SdlMixerBackend::Pause(Voice v) {
    if (const int ch = ChannelOf(v); ch >= 0) Mix_Pause(ch);
}

void SdlMixerBackend::Resume(Voice v) {
    if (const int ch = ChannelOf(v); ch >= 0) Mix_Resume(ch);
}

void SdlMixerBackend::Update(Voice v, const VoiceParams& params) {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    it->second.params = params;
    if (const int ch = ChannelOf(v); ch >= 0) Apply(ch, params);
}

bool SdlMixerBackend::IsPlaying(Voice v) const {
    const int ch = ChannelOf(v);
    // Mix_Playing also reports a paused channel as playing, hence the second test.
    return ch >= 0 && Mix_Playing(ch) && !Mix_Paused(ch);
}

void SdlMixerBackend::SetListener(bool, Vector3 position) {
    listener_ = position;
}

void SdlMixerBackend::Tick(float) {
    // Finished voices free their channel; positional ones follow the listener.
    for (auto it = voices_.begin(); it != voices_.end();) {
        const int ch = ChannelOf(it->first);
        if (ch < 0 || (!Mix_Playing(ch) && !Mix_Paused(ch))) {
            if (ch >= 0) channelOwner_[static_cast<std::size_t>(ch)] = 0;
            it = voices_.erase(it);
            continue;
        }
        if (it->second.params.spatialBlend > 0.0f) Apply(ch, it->second.params);
        ++it;
    }
}

}  // namespace naval
