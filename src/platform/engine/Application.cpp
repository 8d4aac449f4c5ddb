/*
 * Answers each query from the current engine's configuration at the time of the call and caches
 * nothing. With no current engine the paths and the version are empty strings and Quit does
 * nothing.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Engine.h"

namespace naval {

std::string Application::persistentDataPath() {
    Engine* e = Engine::Current();
    return e ? e->config().dataDir.string() : std::string();
}

std::string Application::streamingAssetsPath() {
    Engine* e = Engine::Current();
    if (e == nullptr) return {};
    const EngineConfig& c = e->config();
    // An unset streaming folder falls back to StreamingAssets inside the resource folder.
    return (c.streamingAssetsDir.empty() ? c.resourceDir / "StreamingAssets" : c.streamingAssetsDir).string();
}

std::string Application::dataPath() {
    Engine* e = Engine::Current();
    return e ? e->config().resourceDir.string() : std::string();
}

std::string Application::version() {
    Engine* e = Engine::Current();
    return e ? e->config().version : std::string();
}

void Application::Quit() {
    if (Engine* e = Engine::Current()) e->Quit();
}

}  // namespace naval
