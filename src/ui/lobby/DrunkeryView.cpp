/*
 * Binds the tavern window's named scene objects to the view's pointers in one pass, from the panel
 * down to the single cards and texts. Each lookup searches under a transform found by an earlier
 * one, so the assignments must stay in this order. A control that isn't found is stored as null or
 * left out of its list, with no log, so users of the view must allow for both.
 */
#include "ui/lobby/DrunkeryView.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/lobby/DrunkeryCards.h"
#include "ui/lobby/HarbourWindows.h"

namespace naval {

namespace {

// Passes null through, so a lookup result can be converted without a check at each call.
Transform* TransformOf(GameObject* go) {
    return go != nullptr ? go->transform() : nullptr;
}

}  // namespace

void DrunkeryView::RegisterType() {
    RegisterWindowView<DrunkeryView>();
}

void DrunkeryView::init() {
    PanelTran = TransformOf(GetControlObject("Panel"));
    BGTran = TransformOf(GetControlObject("BG", PanelTran));
    BackImage1 = GetControl<Image>("Image", BGTran);
    BackImage2 = GetControl<Image>("Image (4)", BGTran);
    BackImage2_item = GetControl<Image>("Image (5)", BGTran);
    BG_pattern = BackImage2_item;
    OtherTran = TransformOf(GetControlObject("Other", PanelTran));
    BlackBG = GetControlObject("BlackBG", PanelTran);
    BackButton = GetControl<Button>("Back", OtherTran);
    Button* tabs[3] = {};
    Image* images[3] = {};
    Text* texts[3] = {};
    // Names count from 1 and the arrays from 0, so i = 0 looks up Button_1. "Image" and "Text" are
    // the same names under all three buttons, which is why each search starts at its own button. A
    // missing button leaves its three entries null.
    for (int i = 0; i < 3; ++i) {
        GameObject* b = GetControlObject("Button_" + std::to_string(i + 1), OtherTran);
        tabs[i] = b != nullptr ? b->GetComponent<Button>() : nullptr;
        images[i] = b != nullptr ? GetControl<Image>("Image", b->transform()) : nullptr;
        texts[i] = b != nullptr ? GetControl<Text>("Text", b->transform()) : nullptr;
    }
    Button_1 = tabs[0], Button_2 = tabs[1], Button_3 = tabs[2];
    ButtonImage_1 = images[0], ButtonImage_2 = images[1], ButtonImage_3 = images[2];
    ButtonText_1 = texts[0], ButtonText_2 = texts[1], ButtonText_3 = texts[2];

    DrunkeryTran = TransformOf(GetControlObject("DrunkeryTran", PanelTran));
    UpdateButtonTran = TransformOf(GetControlObject("UpdateButton", DrunkeryTran));
    UpdateButton = GetControl<Button>("Button", UpdateButtonTran);
    UpdateTime = GetControl<Text>("Time", UpdateButtonTran);
    UpdateGoldValue = GetControl<Text>("GoldValue", UpdateButtonTran);
    AllItemParentTran = TransformOf(GetControlObject("AllItemParent", DrunkeryTran));
    // Cleared so that a second init doesn't list the cards twice. The child count only limits the
    // numbers tried: with 8 children, _1 to _8 are looked up and misses are skipped.
    DrunkeryShopItems.clear();
    if (AllItemParentTran != nullptr)
        for (std::size_t i = 0; i < AllItemParentTran->childCount(); ++i)
            if (auto* card = GetControl<DrunkeryShopItem>("DrunkeryCardItem_" + std::to_string(i + 1), AllItemParentTran))
                DrunkeryShopItems.push_back(card);

    LineUpTran = TransformOf(GetControlObject("LineupTran", PanelTran));
    AttributeUI = TransformOf(GetControlObject("AttributeUI", LineUpTran));
    LineUpAttItemSelect = TransformOf(GetControlObject("LineUpAttItemSelect", LineUpTran));
    ItemsTrans = TransformOf(GetControlObject("Items", LineUpTran));
    LineUpCardSelect = TransformOf(GetControlObject("LineUpItemSelect", ItemsTrans));
    LineUpCardItemList.clear();
    for (int k = 0; k < 6; ++k)
        if (auto* card = GetControl<LineUpCardItem>("LineUpItem_" + std::to_string(k + 1), ItemsTrans)) {
            // The card is told its own slot, 0 for LineUpItem_1, because a missing card would
            // shift the list positions of those after it.
            card->Init(k);
            LineUpCardItemList.push_back(card);
        }
    ScrollRect_ = GetControl<ScrollRect>("ScrollRect", LineUpTran);
    CardItems = ScrollRect_ != nullptr ? GetControl<GridLayoutGroup>("CardItems", ScrollRect_->transform()) : nullptr;
    AllAttTexts.clear();
    // Three holders feed one flat list, so indexes run on: if Text1 yields 4 texts, the first one
    // of Text2 lands at index 4.
    for (int h = 1; h <= 3; ++h) {
        Transform* holder = TransformOf(GetControlObject("Text" + std::to_string(h), AttributeUI));
        if (holder == nullptr) continue;
        for (std::size_t i = 0; i < holder->childCount(); ++i)
            if (Text* t = GetControl<Text>("Attribute_" + std::to_string(i + 1), holder)) AllAttTexts.push_back(t);
    }
    LineUpButton = GetControl<Button>("LineUp");
    LineDownButton = GetControl<Button>("Remove");
    ChangeButton = GetControl<Button>("Change");
    ChangeParticle = GetControl<ParticleSystem>("ChangeParticle", PanelTran);
}

}  // namespace naval
