/*
 * Binds the panel's controls by name, gathers its ship-skill slots from the children of USParent,
 * and switches the panel on and off through Obj. Slot gathering can be requested from several
 * places and takes effect once.
 */
#include "ui/battle/skills/NRightDownView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "ui/battle/buffs/DescTipView.h"
#include "ui/battle/buffs/ReadView.h"
#include "ui/battle/skills/JoyView.h"
#include "ui/battle/skills/ReplaceSkillParts.h"
#include "ui/battle/skills/SkillItemView.h"
#include "app/windows/WindowRegistration.h"

namespace naval {

// UnitSkill_UI is not registered here, because CollectSlots builds it from the children.
void NRightDownView::RegisterType() {
    RegisterWindowView<NRightDownView>()
        .Field("Obj", &NRightDownView::Obj)
        .Field("CancelBtn", &NRightDownView::CancelBtn)
        .Field("Read", &NRightDownView::Read)
        .Field("Joy", &NRightDownView::Joy)
        .Field("Desc", &NRightDownView::Desc)
        .Field("ReplaceSkill", &NRightDownView::ReplaceSkill)
        .Field("CancelSkillBtn", &NRightDownView::CancelSkillBtn)
        .Field("USParent", &NRightDownView::USParent)
        .Field("ESParent", &NRightDownView::ESParent)
        .Field("ISParent", &NRightDownView::ISParent)
        .Field("BuffParent", &NRightDownView::BuffParent)
        .Field("JoyParent", &NRightDownView::JoyParent)
        .Field("DescParent", &NRightDownView::DescParent);
}

void NRightDownView::Awake() {
    WindowView::Awake();
    CollectSlots();
}

void NRightDownView::CollectSlots() {
    // A filled list is kept, so a repeated call adds no slot twice. Without USParent the list
    // stays empty and a later call can still fill it.
    if (!UnitSkill_UI.empty() || USParent == nullptr) return;
    Transform* area = USParent->transform();
    // Children without a SkillItemView are skipped, so a slot's index can be lower than its child
    // index.
    for (size_t i = 0; i < area->childCount(); ++i)
        if (auto* slot = area->GetChild(i)->gameObject()->GetComponent<SkillItemView>()) UnitSkill_UI.push_back(slot);
}

void NRightDownView::Show() {
    if (Obj != nullptr) Obj->SetActive(true);
    // Sibling indices start at 0.
    transform()->SetSiblingIndex(2);
}

void NRightDownView::Hide() {
    if (Obj != nullptr) Obj->SetActive(false);
}

}  // namespace naval
