/*
 * Fills one ship-skill entry. Init hands the mediator its view and makes the view find its
 * controls by name; SetInfo then writes a skill into them, and does nothing while no view is set.
 */
#include "ui/battle/store/StoreSkillInfoItemView.h"

#include "foundation/tables/SkillBase.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/battle/store/StoreSprites.h"

namespace naval {

void StoreSkillInfoItemView::init() {
    IconImage = GetControl<Image>("Icon");
    SkillNameText = GetControl<Text>("Name");
    SkillMessageText = GetControl<Text>("Message");
    Image1 = GetControl<GameObject>("Image1");
    Image2 = GetControl<GameObject>("Image2");
    SkillMessageText2 = GetControl<Text>("Message2");
}

void StoreSkillInfoItemView::RegisterType() {
    ComponentRegistry::Instance().Register<StoreSkillInfoItemView>("StoreSkillInfoItemView");
}

void StoreSkillInfoItemMediator::Init(StoreSkillInfoItemView* entry) {
    view = entry;
    if (view != nullptr) view->init();
}

void StoreSkillInfoItemMediator::SetInfo(const SkillBase& skill, const std::string& icon) {
    if (view == nullptr) return;
    // Set ignores a null image, so only the texts need their own checks here; an entry lacking one
    // control still shows the rest.
    StoreSprites::Set(view->IconImage, StoreSprites::kStore, icon);
    if (view->SkillNameText != nullptr) view->SkillNameText->SetText(skill.Name);
    if (view->SkillMessageText != nullptr)
        view->SkillMessageText->SetText(skill.Passive != 0 ? "被动" : "主动");
    if (view->SkillMessageText2 != nullptr) view->SkillMessageText2->SetText(skill.GetDesc(1));
}

}  // namespace naval
