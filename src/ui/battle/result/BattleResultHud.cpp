/*
 * Registers the end-of-battle views, pairs windows with their mediators and adds the result
 * window's opener to the battle scenes. Register runs RegisterComponents first, so the view types
 * are known before the pairs that use them.
 */
#include "ui/battle/result/BattleResultHud.h"

#include "app/AppScenes.h"
#include "app/windows/WindowRegistration.h"
#include "platform/engine/GameObject.h"
#include "ui/battle/result/BattleFinishMediator.h"
#include "ui/battle/result/BattleFinishOpener.h"
#include "ui/battle/result/BattleFinishView.h"
#include "ui/battle/result/BattleUIView.h"
#include "ui/battle/result/DeathMediator.h"
#include "ui/battle/result/DeathView.h"
#include "ui/battle/result/GM_BattleView.h"
#include "ui/battle/result/PromptingView.h"

namespace naval {

void BattleResultHud::RegisterComponents() {
    DeathView::RegisterType();
    BattleFinishView::RegisterType();
    // Registered as a type only: Register makes no window pair for it.
    GM_BattleView::RegisterType();
    BattleUIView::RegisterType();
    PromptingView::RegisterType();
}

void BattleResultHud::Register() {
    RegisterComponents();
    RegisterWindowPair<DeathView, DeathMediator>();
    RegisterWindowPair<BattleFinishView, BattleFinishMediator>();
    // The older battle windows: nothing opens them, a scene may place them.
    RegisterWindowPair<BattleUIView, BattleUIMediator>();
    RegisterWindowPair<PromptingView, PromptingMediator>();
    // Each battle scene gets its own opener, which itself stands back when a battle camera exists.
    for (const std::string& scene : AppScenes::BattleSceneNames())
        AppScenes::AddSceneContent(
            scene, [] { GameObject::Create("BattleFinishOpener")->AddComponent<BattleFinishOpener>(); });
}

}  // namespace naval
