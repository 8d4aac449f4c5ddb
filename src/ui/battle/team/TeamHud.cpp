/*
 * Registers the team windows and connects the battle's callbacks to the app's signals. The battle
 * side holds plain function slots, and each function put there passes its values on to
 * MvcsManager, whose signals the window mediators listen to.
 */
#include "ui/battle/team/TeamHud.h"

#include "app/contexts/CrossContextSingletons.h"
#include "app/contexts/MvcsManager.h"
#include "app/windows/WindowRegistration.h"
#include "battle/economy/EconomyHooks.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/roles/RoleUnitServices.h"
#include "battle/view/minimap/MiniMapCheckRoleMgr.h"
#include "ui/battle/team/Kill_TipMediator.h"
#include "ui/battle/team/Kill_TipView.h"
#include "ui/battle/team/LeftUpMediator.h"
#include "ui/battle/team/LeftUpView.h"
#include "ui/battle/team/RightUpMediator.h"
#include "ui/battle/team/RightUpView.h"
#include "ui/battle/team/TeamSignals.h"
#include "ui/battle/team/TopUIMediator.h"
#include "ui/battle/team/TopUIView.h"

namespace naval {

void TeamHud::RegisterComponents() {
    LeftUpView::RegisterType();
    TopUIView::RegisterType();
    Kill_TipView::RegisterType();
    RightUpView::RegisterType();
}

// Each callback asks for the MvcsManager instance when it fires instead of capturing it, so it may
// be installed before an instance exists; an event that finds none is dropped. The hook slots are
// assigned, so a second call replaces the functions and does not stack them.
void TeamHud::InstallSignals() {
    CrossContextSingletons::Register<Kill_TipSignal>("Kill_TipSignal");
    CrossContextSingletons::Register<SetRecommendlistSignal>("SetRecommendlistSignal");
    EconomyHooks::Current().Kill_TipSignal = [](WarRole* killer, WarRole* dead) {
        if (MvcsManager* bridge = MvcsManager::Instance()) bridge->Dispatch<Kill_TipSignal>(killer, dead);
    };
    EconomyHooks::Current().SetRecommendlistSignal = [](const std::array<CurrentPrice, 2>& items) {
        if (MvcsManager* bridge = MvcsManager::Instance()) bridge->Dispatch<SetRecommendlistSignal>(items);
    };
    // A team command's frame pings the sender on the minimap of its side, which prompts the HUD.
    SceneObjSprite::Handlers().PlayerSignal = [](int32_t kind, int32_t playerId) {
        MiniMapCheckRoleMgr::GetInstance().AddSignal(kind, playerId);
    };
    MiniMapCheckRoleMgr::SetRightUpSignal() = [](int32_t kind, int32_t playerId) {
        if (MvcsManager* bridge = MvcsManager::Instance()) bridge->SetRightUpSignal(kind, playerId);
    };
    // The first function ends in TopUIMediator::SetRole, the second in SetHp. The portrait has to
    // come first for a player, because SetHp ignores ids that have no slot yet.
    RoleUnitServices::SetTopUISignals(
        [](int32_t playerId) {
            if (MvcsManager* bridge = MvcsManager::Instance()) bridge->SetTopUIIconSignal(playerId);
        },
        [](int32_t playerId, float hp) {
            if (MvcsManager* bridge = MvcsManager::Instance()) bridge->SetTopUIHpSignal(playerId, hp);
        });
}

// View types and view-mediator pairs are both needed for each window: a new team window has to be
// added here and in RegisterComponents.
void TeamHud::Register() {
    RegisterComponents();
    RegisterWindowPair<LeftUpView, LeftUpMediator>();
    RegisterWindowPair<TopUIView, TopUIMediator>();
    RegisterWindowPair<Kill_TipView, Kill_TipMediator>();
    RegisterWindowPair<RightUpView, RightUpMediator>();
    InstallSignals();
}

}  // namespace naval
