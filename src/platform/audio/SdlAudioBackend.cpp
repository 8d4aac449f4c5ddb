/*
 * Plays sound through an SDL device and does the mixing itself. Play decodes a clip once into the
 * device's rate and channels, hands the samples to the mixer and remembers the voice's parameters;
 * SDL's audio thread then calls Callback to pull mixed frames. The two threads meet only in the
 * mixer, under mixLock_, while voices_, pcm_ and the listener position belong to the calling side.
 * Tick has to keep running for positional voices to follow the listener and for ended voices to be
 * forgotten.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/PcmDecode.h"
#include "platform/engine/Debug.h"

namespace naval {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogError(std::string("SDL audio: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    SDL_AudioSpec want{}, got{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = b.get();
    // The rate and channel count may differ from the request, but a format change is not allowed,
    // so Callback can treat the stream as 16-bit samples.
    b->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got,
                                     SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (b->device_ == 0) {
        Debug::LogError(std::string("SDL audio: cannot open the audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device opens paused: the mixer exists before the first callback.
    b->mixer_ = std::make_unique<VoiceMixer>(got.freq, got.channels);
    SDL_PauseAudioDevice(b->device_, 0);
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    // When no device was opened, Open has already quit the subsystem, and a second quit here would
    // unbalance SDL's count.
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for a running callback
    if (mixer_ && mixer_->overFullScale() > 0)
        Debug::Log("Sound: the limiter turned the mix down on " + std::to_string(mixer_->limitedFrames()) +
                   " frames where a plain sum would have clipped " + std::to_string(mixer_->overFullScale()) +
                   " samples");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* userdata, unsigned char* stream, int len) {
    auto* self = static_cast<SdlAudioBackend*>(userdata);
    std::memset(stream, 0, static_cast<std::size_t>(len));
    std::lock_guard<std::mutex> l(self->mixLock_);
    if (!self->mixer_) return;
    // A stereo frame takes 4 bytes, so a 4096-byte stream asks for 1024 frames.
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(self->mixer_->channels());
    self->mixer_->Mix(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(len) / frameBytes);
}

const std::vector<std::int16_t>* SdlAudioBackend::PcmOf(const AudioClip& clip) {
    auto it = pcm_.find(&clip);
    if (it == pcm_.end()) {
        auto pcm = std::make_unique<std::vector<std::int16_t>>();
        // The cache goes by the clip's address. Keeping an empty buffer after a failed decode
        // stops later plays from trying again.
        if (!DecodePcm(clip, mixer_->rate(), mixer_->channels(), *pcm)) pcm->clear();
        it = pcm_.emplace(&clip, std::move(pcm)).first;
    }
    return it->second->empty() ? nullptr : it->second.get();
}

// Takes no lock, so Play, Update and Tick can call it while they hold mixLock_, which is not
// recursive.
float SdlAudioBackend::GainOf(const VoiceParams& p) const {
    float gain = p.mute ? 0.0f : p.volume;
    if (p.spatialBlend > 0.0f) {
        const float dx = p.position.x - listener_.x, dy = p.position.y - listener_.y,
                    dz = p.position.z - listener_.z;
        gain *= DistanceGain(p, std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    return std::max(gain, 0.0f);
}

AudioBackend::Voice SdlAudioBackend::Play(const AudioClip& clip, const VoiceParams& params) {
    // Decoding comes before the lock, so a slow first play does not hold up the audio callback.
    const std::vector<std::int16_t>* pcm = PcmOf(clip);
    if (!pcm) return 0;
    const Voice v = next_++;
    voices_[v] = params;
    std::lock_guard<std::mutex> l(mixLock_);
    // The mixer counts frames, not values: 88200 stereo values are 44100 frames.
    mixer_->Add(v, pcm->data(), pcm->size() / static_cast<std::size_t>(mixer_->channels()), GainOf(params),
                params.loop);
    return v;
}

void SdlAudioBackend::Stop(Voice v) {
    voices_.erase(v);
    std::lock_guard<std::mutex> l(mixLock_);
    mixer_->Remove(v);
}

void SdlAudioBackend::Pause(Voice v) {
    std::lock_guard<std::mutex> l(mixLock_);
    mixer_->SetPaused(v, true);
}

void SdlAudioBackend::Resume(Voice v) {
    std::lock_guard<std::mutex> l(mixLock_);
    mixer_->SetPaused(v, false);
}

void SdlAudioBackend::Update(Voice v, const VoiceParams& params) {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    it->second = params;
    std::lock_guard<std::mutex> l(mixLock_);
    mixer_->SetGain(v, GainOf(params));
}

bool SdlAudioBackend::IsPlaying(Voice v) const {
    std::lock_guard<std::mutex> l(mixLock_);
    // A muted voice still counts as playing until it runs out.
    return mixer_->Has(v) && !mixer_->Paused(v);
}

void SdlAudioBackend::SetListener(bool, Vector3 position) {
    listener_ = position;
}

void SdlAudioBackend::Tick(float) {
    // Finished voices are forgotten; positional ones follow the listener.
    std::lock_guard<std::mutex> l(mixLock_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        // The mixer still has a paused voice, so its parameters stay here until it resumes and
        // ends, or is stopped.
        if (!mixer_->Has(it->first)) {
            it = voices_.erase(it);
            continue;
        }
        if (it->second.spatialBlend > 0.0f) mixer_->SetGain(it->first, GainOf(it->second));
        ++it;
    }
}

}  // namespace naval
