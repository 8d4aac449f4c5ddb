/*
 * Builds the harbour's context and sends its start signal, which runs MainIslandsStartCommand; if
 * no context is built, nothing is sent.
 */
#include "app/contexts/MainIslandsBootstrap.h"

#include "app/contexts/MainIslandsContext.h"
#include "platform/engine/ComponentRegistry.h"

namespace naval {

void MainIslandsBootstrap::Start() {
    if (auto* c = BuildContext<MainIslandsContext>()) c->DispatchStartSignal();
}

void MainIslandsBootstrap::RegisterType() {
    ComponentRegistry::Instance().Register<MainIslandsBootstrap>("MainIslandsBootstrap");
}

}  // namespace naval
