/*
 * Binds the start signal to LobbyStartCommand for a single run, ahead of the added bindings.
 */
#include "app/contexts/LobbyContext.h"

#include "app/contexts/AppSignals.h"
#include "app/contexts/LobbyStartCommand.h"

namespace naval {

void LobbyContext::mapBindings() {
    SignalContext::mapBindings();
    commandBinder().Bind<StartSignal, LobbyStartCommand>().Once();
    mapAddedBindings();
}

}  // namespace naval
