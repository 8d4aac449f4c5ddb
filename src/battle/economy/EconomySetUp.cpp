/*
 * Attaches the economy managers to a scene object, starts them in two phases around hero creation,
 * and feeds their state to the battle hash. Each step after AddManagers looks its managers up
 * through Instance() and skips one that is null.
 */
#include "battle/economy/EconomySetUp.h"

#include "battle/common/StateHasher.h"
#include "battle/economy/CurrencyManager.h"
#include "battle/economy/ExpManager.h"
#include "battle/economy/RecommendInfoManager.h"
#include "battle/economy/ShopManager.h"
#include "battle/economy/WarNoteValue.h"
#include "platform/engine/GameObject.h"

namespace naval {

void EconomySetUp::AddManagers(GameObject& sceneRoot) {
    sceneRoot.AddComponent<CurrencyManager>();
    sceneRoot.AddComponent<ExpManager>();
    sceneRoot.AddComponent<WarNoteValue>();
    sceneRoot.AddComponent<ShopManager>();
    sceneRoot.AddComponent<RecommendInfoManager>();
}

void EconomySetUp::InitBeforeHeroes() {
    if (ExpManager* exp = ExpManager::Instance()) exp->Init();
    if (CurrencyManager* gold = CurrencyManager::Instance()) gold->Init();
    if (ShopManager* shop = ShopManager::Instance()) shop->Init();
}

void EconomySetUp::InitAfterHeroes() {
    if (RecommendInfoManager* builds = RecommendInfoManager::Instance()) builds->Init();
}

// Labels, flags and values go in a fixed order. RecommendInfoManager is left out, so runs that
// differ only in its builds hash alike here.
void EconomySetUp::Hash(StateHasher& h) {
    h.Scope("economy");
    h.Label("CurrencyManager");
    // The presence flag comes before the state, so a missing manager still differs from a present
    // one that adds nothing.
    h.Add(CurrencyManager::Instance() != nullptr);
    if (const CurrencyManager* gold = CurrencyManager::Instance()) gold->Hash(h);
    h.Label("ExpManager");
    h.Add(ExpManager::Instance() != nullptr);
    if (const ExpManager* exp = ExpManager::Instance()) exp->Hash(h);
    h.Label("WarNoteValue");
    h.Add(WarNoteValue::Instance() != nullptr);
    if (const WarNoteValue* notes = WarNoteValue::Instance()) notes->Hash(h);
    h.Label("ShopManager");
    h.Add(ShopManager::Instance() != nullptr);
    if (const ShopManager* shop = ShopManager::Instance()) shop->Hash(h);
}

}  // namespace naval
