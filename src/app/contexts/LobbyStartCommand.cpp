/*
 * Makes the window manager first, then opens the lobby window if there is a manager.
 */
#include "app/contexts/LobbyStartCommand.h"

#include "app/windows/UIManager.h"

namespace naval {

void LobbyStartCommand::Execute() {
    UIManager::CreateInstance(contextView, mediationBinder, injectionBinder);
    if (UIManager* windows = UIManager::Instance()) windows->OpenWindow("LobbyUIView");
}

}  // namespace naval
