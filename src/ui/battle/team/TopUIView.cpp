/*
 * Collects the slots of both rows from the window's object tree and marks them free for
 * TopUIMediator to hand out.
 */
#include "ui/battle/team/TopUIView.h"

#include "app/windows/WindowRegistration.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/GameObject.h"

namespace naval {

void TopUIView::RegisterType() {
    RegisterWindowView<TopUIView>();
}

void TopUIView::init() {
    // Both maps are keyed by player, and freeing the slots below ends those assignments.
    m_HpSliderList.clear();
    m_DieList.clear();
    for (size_t side = 0; side < IconList.size(); ++side) {
        IconList[side].m_Icons.clear();
        GameObject* row = CommonFunc::GetScenodeByName(gameObject(), "ICONList_" + std::to_string(side));
        if (row == nullptr) continue;
        for (size_t i = 0; i < row->childCount() && i < kSlotsPerSide; ++i) {
            GameObject* slot = row->child(i);
            IconList[side].m_Icons.push_back(slot);
            slot->SetActive(false);
            // SetIcon takes a negative number as free.
            slot->SetName("-1");
        }
    }
}

}  // namespace naval
