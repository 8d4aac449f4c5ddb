#include "app/contexts/LoginContext.h"

#include "app/contexts/AppSignals.h"
#include "app/contexts/LoginSceneStartupCommand.h"

namespace naval {

void LoginContext::mapBindings() {
    SignalContext::mapBindings();
    // The connect, login, role creation and selection commands come first.
    mapAddedBindings();
    commandBinder().Bind<StartSignal, LoginSceneStartupCommand>().Once();
}

}  // namespace naval
