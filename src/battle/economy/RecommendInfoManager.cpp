/*
 * Picks the build rows of the local hero and war level, and hands the chosen one to RecommendMgr.
 * Init records the hero's index and role id, which the later lookups depend on. ChangeShip raises
 * the ship level and then sends the chosen build again, so that ships now surpassed drop out of
 * it.
 */
#include "battle/economy/RecommendInfoManager.h"

#include "battle/economy/ItemBase.h"
#include "battle/economy/RecommendMgr.h"
#include "battle/economy/ShopManager.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/Constant.h"
#include "foundation/tables/RecommendedSchemeTableItme.h"
#include "platform/engine/Debug.h"

namespace naval {

void RecommendInfoManager::OnDestroy() {
    RecommentItemDic.clear();
    RecommentContent.clear();
    SceneInstance::OnDestroy();
}

void RecommendInfoManager::Init() {
    const WarRole* self = WarRoleMgr::GetInstance().GetSelf();
    SelfWaroleIndex = self != nullptr ? self->GetRoleIndex() : -1;
    CurrentRoleid = self != nullptr ? self->GetRoleId() : -1;
    RecommentItemDic.clear();
    RecommentContent.clear();
    int32_t index = 0;
    for (const RecommendedSchemeTableItme& row : RecommendedSchemeTableMgr::Instance().GetAllItem()) {
        if (row.RS_RoleID != CurrentRoleid || row.RS_LevelID != Constant::WarlevelId) continue;
        // Key and vector position advance together, so the same index finds a row's items and its
        // text.
        RecommentItemDic[index] = row.ComposeIds();
        RecommentContent.push_back(row.RS_Content);
        ++index;
    }
}

void RecommendInfoManager::SetRecommendInScene() {
    // CurrentIndex counts from 0 and scheme numbers from 1, so index 0 asks for scheme 1.
    SetRecommendInScene(CurrentIndex + 1);
}

void RecommendInfoManager::SetRecommendInScene(int32_t schemeId) {
    const RecommendedSchemeTableItme* chosen = nullptr;
    for (const RecommendedSchemeTableItme& row : RecommendedSchemeTableMgr::Instance().GetAllItem()) {
        if (row.RS_SchemeID == schemeId && row.RS_RoleID == CurrentRoleid &&
            row.RS_LevelID == Constant::WarlevelId) {
            chosen = &row;
            break;
        }
    }
    if (chosen == nullptr) {
        Debug::LogError(kMissingRow);
        return;
    }
    const ShopManager* shop = ShopManager::Instance();
    std::vector<int> kept;
    for (int id : chosen->ComposeIds()) {
        const ItemBase* entry = shop != nullptr ? shop->Find(id) : nullptr;
        if (entry == nullptr) continue;
        // Only ships are filtered by level: at CurrentShipLevel 2 a ship of level 2 is dropped and
        // one of level 3 stays. The result is handed on even when nothing is left.
        if (entry->ItemType != ItemType_Enum::Ship || entry->ItemLevel > CurrentShipLevel) kept.push_back(id);
    }
    RecommendMgr::GetInstance().SetRecommendList(kept);
}

void RecommendInfoManager::ChangeShip(int32_t nextShipId) {
    const ShopManager* shop = ShopManager::Instance();
    const WarRole* self = WarRoleMgr::GetInstance().GetWarRole(SelfWaroleIndex);
    if (shop == nullptr || self == nullptr) return;
    const ItemBase* next = shop->Find(nextShipId);
    const ItemBase* old = shop->Find(self->CurrentShipID);
    if (next == nullptr || old == nullptr) return;
    if (old->ItemLevel < next->ItemLevel) {
        // Has to be set before the call below, whose filter reads it. A ship of equal or lower
        // level changes neither the level nor the list.
        CurrentShipLevel = next->ItemLevel;
        SetRecommendInScene();
    }
}

}  // namespace naval
