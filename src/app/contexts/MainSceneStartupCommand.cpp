/*
 * Sends the run on to the harbour by a direct load, for which the zero factor adds no suffix.
 */
#include "app/contexts/MainSceneStartupCommand.h"

#include "app/contexts/AppSignals.h"
#include "platform/engine/Engine.h"

namespace naval {

void MainSceneStartupCommand::Execute() {
    Engine* engine = Engine::Current();
    const std::string active = engine ? engine->sceneManager().activeSceneName() : std::string();
    // Without an engine the name is empty and the signal still goes out.
    if (!active.empty() && active == "录像") return;
    loadSceneSignal->Dispatch("MainIslands", false, FInt(0));
}

}  // namespace naval
