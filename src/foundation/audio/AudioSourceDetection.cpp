/*
 * Caches the AudioSource of its own object in Start, then on frames that are shown reads its
 * volume and mutes it when that is under 0.1.
 */
#include "foundation/audio/AudioSourceDetection.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace naval {

void AudioSourceDetection::Start() {
    audio_source = gameObject()->GetComponent<AudioSource>();
}

void AudioSourceDetection::Update() {
    // A client that shows nothing plays no sound either.
    if (Engine::FramesUnseen()) {
        QuietWhileUnseen();
        return;
    }
    if (!audio_source || !audio_source->gameObject()->activeInHierarchy() || !audio_source->enabled()) return;
    volume = audio_source->volume();
    // volume keeps the level read before the mute, so 0.05 stays here while the source is set to
    // 0.
    if (volume < 0.1f) audio_source->SetVolume(0.0f);
}

}  // namespace naval
