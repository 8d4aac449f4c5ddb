/*
 * Defines the interface paths and reads the values that stored settings can override.
 */
#include "foundation/Constant.h"

#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"

namespace naval {

const char* const Constant::uiRespath = "UI/Prefab/";
const char* const Constant::uiFitName = ".prefab";
const char* const Constant::uiRootpath = "UI/Prefab/UIRoot";

std::string Constant::PathURL() {
    Engine* e = Engine::Current();
    // Without a running engine the path is "data/".
    return (e ? e->resources().root().string() : std::string("data")) + "/";
}

std::string Constant::AppId() {
    return PlayerPrefs::GetString(AppIdKey, DefaultAppId);
}

std::string Constant::ChannelId() {
    return PlayerPrefs::GetString(ChannelIdKey, DefaultChannelId);
}

void Constant::LoadSettings() {
    // With nothing stored the switch keeps its current value; otherwise any number but 0 turns it
    // on.
    if (PlayerPrefs::HasKey(StopMusicSystemKey))
        bStopMusicSystem = PlayerPrefs::GetInt(StopMusicSystemKey, 1) != 0;
}

}  // namespace naval
