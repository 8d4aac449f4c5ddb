/*
 * Makes the window manager first, then opens the login panel if there is a manager.
 */
#include "app/contexts/LoginSceneStartupCommand.h"

#include "app/windows/UIManager.h"

namespace naval {

void LoginSceneStartupCommand::Execute() {
    UIManager::CreateInstance(contextView, mediationBinder, injectionBinder);
    if (UIManager* windows = UIManager::Instance()) windows->OpenWindow("LoginPanelView");
}

}  // namespace naval
