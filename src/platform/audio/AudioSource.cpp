/*
 * Keeps at most one voice on the installed backend, with the settings it sounds with. Setters
 * change params_ first and then push the whole set to a live voice; without one, the values wait
 * for the next Play. Calls on the voice go through Owner, which compares backend generations, so a
 * voice number from a replaced backend is ignored instead of being used on the new one.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace naval {

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetClip(AudioClip* clip) {
    // Setting the same clip again leaves its voice sounding; a different one ends it and starts
    // nothing.
    if (clip_ != clip) Stop();
    clip_ = clip;
}

void AudioSource::SetLoop(bool loop) {
    params_.loop = loop;
    Push();
}

void AudioSource::SetMute(bool mute) {
    params_.mute = mute;
    Push();
}

void AudioSource::SetVolume(float volume) {
    params_.volume = std::clamp(volume, 0.0f, 1.0f);
    Push();
}

void AudioSource::SetSpatialBlend(float blend) {
    params_.spatialBlend = std::clamp(blend, 0.0f, 1.0f);
    Push();
}

void AudioSource::SetRolloffMode(AudioRolloffMode mode) {
    params_.rolloff = mode;
    Push();
}

void AudioSource::SetMinDistance(float d) {
    params_.minDistance = std::max(0.0f, d);
    Push();
}

void AudioSource::SetMaxDistance(float d) {
    params_.maxDistance = std::max(0.0f, d);
    Push();
}

void AudioSource::Play() {
    Stop();
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    // Read here because LateUpdate passes over sources that have no voice or no spatial blend.
    if (gameObject()) params_.position = gameObject()->transform()->position();
    generation_ = AudioSystem::Generation();
    voice_ = AudioSystem::Play(*clip_, params_);
}

AudioBackend* AudioSource::Owner() const {
    return voice_ && generation_ == AudioSystem::Generation() ? &AudioSystem::Backend() : nullptr;
}

void AudioSource::Stop() {
    if (AudioBackend* b = Owner()) b->Stop(voice_);
    // Cleared even without an owner, so LateUpdate sees no voice after this.
    voice_ = 0;
}

void AudioSource::Pause() {
    if (AudioBackend* b = Owner()) b->Pause(voice_);
}

void AudioSource::UnPause() {
    if (AudioBackend* b = Owner()) b->Resume(voice_);
}

bool AudioSource::isPlaying() const {
    const AudioBackend* b = Owner();
    return b && b->IsPlaying(voice_);
}

void AudioSource::Push() {
    if (AudioBackend* b = Owner()) b->Update(voice_, params_);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::LateUpdate() {
    // A client that shows nothing plays no sound either.
    if (Engine::FramesUnseen()) {
        QuietLateWhileUnseen();
        return;
    }
    // Positional voices follow their object.
    if (!voice_ || params_.spatialBlend <= 0.0f || !gameObject()) return;
    const Vector3 p = gameObject()->transform()->position();
    // params_.position holds the place last sent, so an object at rest causes no backend call.
    if (p.x != params_.position.x || p.y != params_.position.y || p.z != params_.position.z) {
        params_.position = p;
        Push();
    }
}

}  // namespace naval
