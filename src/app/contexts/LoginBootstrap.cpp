/*
 * Builds the login context and sends its start signal, which runs LoginSceneStartupCommand;
 * without a context nothing is sent.
 */
#include "app/contexts/LoginBootstrap.h"

#include "app/contexts/LoginContext.h"
#include "platform/engine/ComponentRegistry.h"

namespace naval {

void LoginBootstrap::Start() {
    if (auto* c = BuildContext<LoginContext>()) c->DispatchStartSignal();
}

void LoginBootstrap::RegisterType() {
    ComponentRegistry::Instance().Register<LoginBootstrap>("LoginBootstrap");
}

}  // namespace naval
