#include "app/contexts/BattleContext.h"

#include "app/contexts/AppSignals.h"
#include "app/contexts/BattleSceneStartCommand.h"

namespace naval {

void BattleContext::mapBindings() {
    SignalContext::mapBindings();
    commandBinder().Bind<StartSignal, BattleSceneStartCommand>().Once();
    // The store item mediators and the game-over commands follow.
    mapAddedBindings();
}

}  // namespace naval
