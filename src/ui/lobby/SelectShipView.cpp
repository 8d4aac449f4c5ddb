/*
 * Fills the picker when the component wakes: table rows that pass the filter become items cloned
 * from ShipItemPre, and then one item is switched on. Switching it on runs that item's own change
 * handler, which stores the choice in MatchWaitingMediator.
 */
#include "ui/lobby/SelectShipView.h"

#include "foundation/tables/UnitBase.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "ui/lobby/MatchWaitingMediator.h"
#include "ui/lobby/ShipItemView.h"

namespace naval {

void SelectShipView::InitShipList() {
    for (const UnitBase& row : UnitBaseManager::Instance().GetAllItem())
        if (row.Type == 1 && row.Quality == 1) CreatShipItem(row.ID);
    if (_ships.empty()) return;
    // The first ship stands unless a stored choice matches. With ships 1000 and 1001 and a stored
    // 1001 the second is picked; a stored id that is not listed falls back to 1000. The test for 0
    // matters because Id() is 0 for an item without a row.
    ShipItemView* pick = _ships.front();
    for (ShipItemView* item : _ships)
        if (MatchWaitingMediator::ShipId != 0 && item->Id() == MatchWaitingMediator::ShipId) pick = item;
    pick->SetSelect();
}

void SelectShipView::CreatShipItem(int unitId) {
    if (ShipItemPre == nullptr) return;
    Transform* parent = ShipGroup != nullptr ? ShipGroup->transform() : transform();
    GameObject* go = Template::Instantiate(ShipItemPre, parent, false);
    if (go == nullptr) return;
    go->transform()->SetLocalPosition(Vector3::zero());
    go->transform()->SetLocalScale(Vector3::one());
    go->SetActive(true);
    ShipItemView* item = go->GetComponent<ShipItemView>();
    // An item enters _ships after its id is set, since InitShipList compares ids.
    if (item == nullptr) return;
    item->SetInfo(unitId);
    _ships.push_back(item);
}

void SelectShipView::RegisterType() {
    ComponentRegistry::Instance()
        .Register<SelectShipView>("SelectShipView")
        .Field("ShipGroup", &SelectShipView::ShipGroup)
        .Field("ShipItemPre", &SelectShipView::ShipItemPre);
}

}  // namespace naval
