/*
 * Brings up a battle scene in a fixed order: music, window manager, war level, windows. The level
 * is read after SetWarlevel has run, and it picks the set of windows; a level outside 1 to 4 opens
 * none.
 */
#include "app/contexts/BattleSceneStartCommand.h"

#include "app/windows/UIManager.h"
#include "foundation/CommonFunc.h"
#include "foundation/Constant.h"
#include "foundation/audio/GameMusicMgr.h"

namespace naval {

namespace {

// A class name that WindowClass does not know is skipped without a message.
void ToggleByName(UIManager& windows, const char* viewClass) {
    if (const WindowClass* c = WindowClass::Find(viewClass)) windows.ToggleWindowFull(*c, "", "", {});
}

}  // namespace

void BattleSceneStartCommand::Execute() {
    GameMusicMgr::GetInstance().PlayMusicByScene("");
    UIManager::CreateInstance(contextView, mediationBinder, injectionBinder);
    CommonFunc::SetWarlevel();
    UIManager* windows = UIManager::Instance();
    if (windows == nullptr) return;
    const int level = Constant::WarlevelId;
    if (level == 1 || level == 3 || level == 4) {
        for (const char* v : {"NRightDownView", "RightUpView", "DeathView", "TopUIView", "LeftUpView",
                              "MiniMapView", "Kill_TipView"})
            windows->OpenWindow(v);
        ToggleByName(*windows, "Kill_TipView");
    } else if (level == 2) {
        for (const char* v : {"NRightDownView", "RightUpView", "DeathView", "LeftUpView", "Kill_TipView"})
            windows->OpenWindow(v);
        ToggleByName(*windows, "Kill_TipView");
        // Opening and then toggling leaves a window loaded but hidden, so level 2 starts with
        // NRightDown, Death and LeftUp showing.
        ToggleByName(*windows, "RightUpView");
    }
}

}  // namespace naval
