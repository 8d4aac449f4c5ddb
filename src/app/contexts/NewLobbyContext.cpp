/*
 * Binds the start command for a single run, after the shared bindings and before those added by
 * name.
 */
#include "app/contexts/NewLobbyContext.h"

#include "app/contexts/AppSignals.h"
#include "app/contexts/NewLobbyStartCommand.h"

namespace naval {

void NewLobbyContext::mapBindings() {
    SignalContext::mapBindings();
    commandBinder().Bind<StartSignal, NewLobbyStartCommand>().Once();
    mapAddedBindings();
}

}  // namespace naval
