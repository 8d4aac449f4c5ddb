/*
 * Tells the audio backend where the ear is: the listener enabled last becomes the active one, and
 * its position is sent again on each LateUpdate while frames are seen.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace naval {

namespace {
AudioListener* g_active = nullptr;

std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> all;
    return all;
}
}  // namespace

AudioListener::AudioListener() {
    Listeners().push_back(this);
}

const std::vector<AudioListener*>& AudioListener::All() {
    return Listeners();
}

AudioListener::~AudioListener() {
    std::erase(Listeners(), this);
    // A listener that was disabled first has already cleared g_active, so the backend hears of the
    // loss once.
    if (g_active == this) {
        g_active = nullptr;
        AudioSystem::Backend().SetListener(false, {});
    }
}

void AudioListener::OnEnable() {
    g_active = this;
    Report(true);
}

void AudioListener::OnDisable() {
    // Another listener may have become active since; disabling this one must not take away that
    // one's position.
    if (g_active != this) return;
    g_active = nullptr;
    Report(false);
}

void AudioListener::LateUpdate() {
    // A client that shows nothing plays no sound either.
    if (Engine::FramesUnseen()) {
        QuietLateWhileUnseen();
        return;
    }
    if (g_active == this) Report(true);
}

void AudioListener::Report(bool present) {
    AudioSystem::Backend().SetListener(
        present, present && gameObject() ? gameObject()->transform()->position() : Vector3{});
}

}  // namespace naval
