#include "app/contexts/MainContext.h"

#include "app/contexts/AppSignals.h"
#include "app/contexts/CrossContextSingletons.h"
#include "app/contexts/LoadSceneCommand.h"
#include "app/contexts/MainSceneStartupCommand.h"
#include "platform/engine/Debug.h"

namespace naval {

void MainContext::mapBindings() {
    SignalContext::mapBindings();
    commandBinder().Bind<LoadSceneSignal, LoadSceneCommand>();
    commandBinder().Bind<StartSignal, MainSceneStartupCommand>().Once();
    // The lobby's connect, login, role and chat commands follow.
    mapAddedBindings();
    // Once per run: which shared classes the higher layers have still to install.
    const auto missing = CrossContextSingletons::MissingNames();
    if (!missing.empty()) {
        std::string names;
        for (const std::string& n : missing) names += (names.empty() ? "" : ", ") + n;
        Debug::Log("MainContext: " + std::to_string(missing.size()) +
                   " cross-context classes not installed yet: " + names);
    }
}

}  // namespace naval
