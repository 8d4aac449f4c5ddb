#include "app/contexts/MainIslandsContext.h"

#include "app/contexts/AppSignals.h"
#include "app/contexts/MainIslandsStartCommand.h"

namespace naval {

void MainIslandsContext::mapBindings() {
    SignalContext::mapBindings();
    commandBinder().Bind<StartSignal, MainIslandsStartCommand>().Once();
    // Chat, notice, feedback, match, building, tavern and tutorial-status commands follow.
    mapAddedBindings();
}

}  // namespace naval
