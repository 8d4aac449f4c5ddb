/*
 * Sends the start signal once BuildContext has returned a context, so its bindings exist by then;
 * without one nothing is dispatched.
 */
#include "app/contexts/NewLobbyBootstrap.h"

#include "app/contexts/NewLobbyContext.h"
#include "platform/engine/ComponentRegistry.h"

namespace naval {

void NewLobbyBootstrap::Start() {
    if (auto* c = BuildContext<NewLobbyContext>()) c->DispatchStartSignal();
}

void NewLobbyBootstrap::RegisterType() {
    ComponentRegistry::Instance().Register<NewLobbyBootstrap>("NewLobbyBootstrap");
}

}  // namespace naval
