/*
 * Wires the battle store into the running program. Register first registers the components, then
 * pairs each window's view with its mediator, registers the two signals by name and leaves
 * callbacks in static slots. The callbacks run after Register has returned, so they capture
 * nothing and look up the bridge, the window manager or the store mediator afresh on each call. If
 * the bridge is absent at that moment, an economy hook does nothing.
 */
#include "ui/battle/store/StoreScreens.h"

#include "app/contexts/CrossContextSingletons.h"
#include "app/contexts/MvcsManager.h"
#include "app/windows/UIManager.h"
#include "app/windows/WindowRegistration.h"
#include "battle/economy/EconomyHooks.h"
#include "platform/engine/GameObject.h"
#include "ui/battle/skills/NRightDownMediator.h"
#include "ui/battle/store/CompositeItem.h"
#include "ui/battle/store/CompositeRectView.h"
#include "ui/battle/store/LineItemMove.h"
#include "ui/battle/store/RecommendInfoMediator.h"
#include "ui/battle/store/RecommendInfoView.h"
#include "ui/battle/store/ShopItemBGMove.h"
#include "ui/battle/store/StoreItemView.h"
#include "ui/battle/store/StoreMediator.h"
#include "ui/battle/store/StoreSignals.h"
#include "ui/battle/store/StoreSkillInfoItemView.h"
#include "ui/battle/store/StoreView.h"
#include "ui/battle/store/VerticalScrollRect.h"

namespace naval {

void StoreScreens::RegisterComponents() {
    StoreView::RegisterType();
    StoreItemView::RegisterType();
    CompositeRectView::RegisterType();
    CompositeItem::RegisterType();
    KeHeChengItem::RegisterType();
    StoreSkillInfoItemView::RegisterType();
    RecommendInfoView::RegisterType();
    VerticalScrollRect::RegisterType();
    ShopItemBGMove::RegisterType();
    LineItemMove::RegisterType();
}

void StoreScreens::Register() {
    RegisterComponents();
    RegisterWindowPair<StoreView, StoreMediator>();
    RegisterWindowPair<RecommendInfoView, RecommendInfoMediator>();
    CrossContextSingletons::Register<SetRecommendSignal>("SetRecommendSignal");
    CrossContextSingletons::Register<SetRecommendlistSignal>("SetRecommendlistSignal");
    EconomyHooks& hooks = EconomyHooks::Current();
    // A hook that is already set stays as it is, so calling Register again does not replace it.
    // The skill deferral further down is assigned every time instead.
    if (!hooks.SetRecommendlistSignal)
        hooks.SetRecommendlistSignal = [](const std::array<CurrentPrice, 2>& items) {
            if (MvcsManager* bridge = MvcsManager::Instance())
                bridge->Dispatch<SetRecommendlistSignal>(items);
        };
    if (!hooks.SetCancelYuGouSignal)
        hooks.SetCancelYuGouSignal = [](int32_t itemId) {
            if (MvcsManager* bridge = MvcsManager::Instance()) bridge->SetCancelYuGouSignal(itemId);
        };
    // A skill pressed while the store is open waits for it to close.
    NRightDownMediator::DeferUntilStoreCloses = [](std::function<void()> fn) {
        StoreMediator* store = StoreMediator::Instance;
        UIManager* windows = UIManager::Instance();
        // A mediator pointer alone is not enough: without the IsOpen check, fn could be queued on
        // a closed store and wait for some later close. Returning false means fn was not kept.
        if (store == nullptr || windows == nullptr || !windows->IsOpen<StoreView>()) return false;
        store->CloseEvt.push_back(std::move(fn));
        return true;
    };
}

}  // namespace naval
