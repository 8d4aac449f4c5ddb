/*
 * Looks clips up in the current engine's clip store and derives the music folder from the
 * application's persistent data path.
 */
#include "foundation/audio/LoadSound.h"

#include "platform/audio/AudioClipStore.h"
#include "platform/engine/Application.h"

namespace naval {

std::string LoadSound::ResPath() {
    return Application::persistentDataPath() + "/Music/";
}

AudioClip* LoadSound::GetClip(std::string_view path) {
    return AudioClipStore::ForCurrentEngine().Load(path);
}

}  // namespace naval
