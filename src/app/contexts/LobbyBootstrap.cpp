/*
 * Builds the lobby's context and sends its start signal, which runs LobbyStartCommand; without a
 * context nothing is sent.
 */
#include "app/contexts/LobbyBootstrap.h"

#include "app/contexts/LobbyContext.h"
#include "platform/engine/ComponentRegistry.h"

namespace naval {

void LobbyBootstrap::Start() {
    if (auto* c = BuildContext<LobbyContext>()) c->DispatchStartSignal();
}

void LobbyBootstrap::RegisterType() {
    ComponentRegistry::Instance().Register<LobbyBootstrap>("LobbyBootstrap");
}

}  // namespace naval
