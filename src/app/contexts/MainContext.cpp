#include "app/contexts/MainContext.h"

#include "app/contexts/AppSignals.h"
#include "app/contexts/LoadSceneCommand.h"
#include "app/contexts/MainSceneStartupCommand.h"

namespace naval {

void MainContext::mapBindings() {
    SignalContext::mapBindings();
    commandBinder().Bind<LoadSceneSignal, LoadSceneCommand>();
    commandBinder().Bind<StartSignal, MainSceneStartupCommand>().Once();
    // The lobby's connect, login, role and chat commands follow.
    mapAddedBindings();
}

}  // namespace naval
