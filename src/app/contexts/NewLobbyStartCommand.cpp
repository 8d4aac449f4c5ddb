/*
 * Brings up the lobby's first screen: music, then the window manager, then its window, unless that
 * is already open under its resource name.
 */
#include "app/contexts/NewLobbyStartCommand.h"

#include "app/windows/UIManager.h"
#include "foundation/audio/GameMusicMgr.h"

namespace naval {

void NewLobbyStartCommand::Execute() {
    GameMusicMgr::GetInstance().PlayMusicByScene("");
    UIManager::CreateInstance(contextView, mediationBinder, injectionBinder);
    UIManager* windows = UIManager::Instance();
    if (windows != nullptr && !windows->IsOpen(UIManager::ResourceNameOf("NewLobbyUIView")))
        windows->OpenWindow("NewLobbyUIView");
}

}  // namespace naval
