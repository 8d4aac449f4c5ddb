#include "foundation/audio/LoadSound.h"

#include "platform/audio/AudioClipStore.h"
#include "platform/engine/DataFolder.h"

namespace naval {

std::string LoadSound::ResPath() {
    return DataFolder::persistentDataPath() + "/Music/";
}

AudioClip* LoadSound::GetClip(std::string_view path) {
    return AudioClipStore::ForCurrentEngine().Load(path);
}

}  // namespace naval
