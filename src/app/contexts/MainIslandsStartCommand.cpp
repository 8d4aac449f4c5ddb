/*
 * Makes the harbour's window manager and opens three windows in a fixed order, calling the
 * drunkery hook before the last; without a manager it stops early.
 */
#include "app/contexts/MainIslandsStartCommand.h"

#include "app/AppHooks.h"
#include "app/windows/UIManager.h"

namespace naval {

void MainIslandsStartCommand::Execute() {
    UIManager::CreateInstance(contextView, mediationBinder, injectionBinder);
    UIManager* windows = UIManager::Instance();
    if (windows == nullptr) return;
    windows->OpenWindow("MainIslandsConnectView");
    windows->OpenWindow("PublicFuncView");
    AppHooks::harbour().AutoOpenDrunkery();
    windows->OpenWindow("MainIslandsView");
}

}  // namespace naval
