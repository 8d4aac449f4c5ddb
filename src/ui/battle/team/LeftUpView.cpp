/*
 * Fills the recommended-purchase slots and looks up the panel's controls by scene-node name. init
 * runs first: it stores the control pointers that the other methods read, leaving null where a
 * node is missing, and those methods check for null before use. SetRecommend then joins two
 * sources, the recommendation entries for id and price and the shop's item list for name, icon and
 * text, and drives the highlight effect through PlayRecommendEff. The nodes belong to the scene;
 * the view holds plain pointers to them.
 */
#include "ui/battle/team/LeftUpView.h"

#include "app/windows/ClickDetector.h"
#include "app/windows/UIButtonTrigger.h"
#include "app/windows/UIManager.h"
#include "app/windows/WindowRegistration.h"
#include "battle/economy/ItemBase.h"
#include "battle/economy/ShopManager.h"
#include "foundation/CommonFunc.h"
#include "foundation/Constant.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/battle/effects/UIEff.h"
#include "ui/battle/effects/UIEffManager.h"

namespace naval {

namespace {

constexpr int kTutorialLevel = 2;

// A null root or a missing node gives null instead of a crash, so lookups can be chained without
// checks between them.
template <class T>
T* Below(GameObject* root, const char* name) {
    GameObject* go = root != nullptr ? CommonFunc::GetScenodeByName(root, name) : nullptr;
    return go != nullptr ? go->GetComponent<T>() : nullptr;
}

// Linear search by id; null when there is no shop or no such item. The shop's list keeps
// ownership, so the result is for immediate use and not for storing.
const ItemBase* ShopItem(int32_t id) {
    const ShopManager* shop = ShopManager::Instance();
    if (shop == nullptr) return nullptr;
    for (const auto& item : shop->AllShopItem())
        if (item != nullptr && item->ItemID == id) return item.get();
    return nullptr;
}

}  // namespace

void LeftUpView::RegisterType() {
    RegisterWindowView<LeftUpView>();
}

void LeftUpView::init() {
    SizeButton = GetControl<Button>("SizeImage");
    GameObject* gold = GetControlObject("GoldImage");
    GoldText = gold != nullptr ? GetControl<Text>("GoldText", gold->transform()) : nullptr;
    GoldButton = gold != nullptr ? gold->GetComponent<Button>() : nullptr;
    GoldButtonImage = gold != nullptr ? GetControl<Image>("Image", gold->transform()) : nullptr;
    GameObject* element = CommonFunc::GetScenodeByName(gameObject(), "WeaponElement");
    if (element == nullptr) return;
    for (size_t i = 0; i < WeaponItemList.size(); ++i) {
        WeaponItem& slot = WeaponItemList[i];
        // The node name carries the slot index: with the default two slots these are WeaponItem_0
        // and WeaponItem_1. A slot whose node is missing keeps its null pointers and is skipped
        // piece by piece later.
        GameObject* obj = CommonFunc::GetScenodeByName(element, "WeaponItem_" + std::to_string(i));
        if (obj == nullptr) continue;
        slot.ItemObj = obj;
        slot.Bg_Imag = Below<Image>(obj, "Bg");
        GameObject* item = CommonFunc::GetScenodeByName(obj, "Item");
        if (item == nullptr) continue;
        slot.Item.Btn = item->GetComponent<Button>();
        slot.Item.Icon = Below<Image>(item, "Image");
        slot.Item.Price = Below<Text>(item, "Money");
        GameObject* explain = CommonFunc::GetScenodeByName(obj, "Text");
        if (explain == nullptr) continue;
        slot.Explain.ExplainObj = explain;
        slot.Explain.Name = Below<Text>(explain, "ShowText");
        slot.Explain.explain = Below<Text>(explain, "ShowText (1)");
        // Hidden until SetRecommend has something to put in the slot.
        obj->SetActive(false);
    }
}

void LeftUpView::CheckMiniMap() {
    // Without a window manager the minimap counts as not open. The button is only ever hidden
    // here; nothing in this method shows it again.
    UIManager* windows = UIManager::Instance();
    if (SizeButton != nullptr && (windows == nullptr || !windows->IsOpen("MiniMap")))
        SizeButton->gameObject()->SetActive(false);
}

ClickDetector* LeftUpView::DetectorReturn(GameObject* go) {
    return go != nullptr ? go->AddComponent<ClickDetector>() : nullptr;
}

void LeftUpView::ChangeImage(Image* image, const std::string& sprite) {
    if (image != nullptr) image->SetSprite(UIManager::loadSprite(sprite, "GameScene"));
}

// Despite the name, true shows the background and explanation of each slot and false hides them.
// The buy button, its icon and price are not touched.
void LeftUpView::HideRecommendExplain(bool show) {
    for (WeaponItem& slot : WeaponItemList) {
        if (slot.Bg_Imag != nullptr) slot.Bg_Imag->gameObject()->SetActive(show);
        if (slot.Explain.ExplainObj != nullptr) slot.Explain.ExplainObj->SetActive(show);
    }
}

// With stop set, every effect found below t is told to stop; otherwise a new UI_Recommend effect
// is attached to t. A null t is accepted, so callers can pass the transform of a button that was
// not found.
void LeftUpView::PlayRecommendEff(Transform* t, bool stop) {
    if (t == nullptr) return;
    if (stop) {
        if (t->childCount() == 0) return;
        std::vector<UIEff*> effects;
        t->gameObject()->GetComponentsInChildren(effects, false);
        for (UIEff* e : effects) e->ToStop();
        return;
    }
    UIEffManager* effects = UIEffManager::Instance();
    if (UIEff* e = effects != nullptr ? effects->GetEff("UI_Recommend") : nullptr)
        e->init(t, false, -50.0f, Vector3::zero());
}

// Entries that name no shop item are passed over, so fewer slots than entries may end up filled.
void LeftUpView::SetRecommend(const std::vector<CurrentPrice>& items, bool show) {
    if (items.size() != 2) return;
    nShowCount = Constant::WarlevelId == kTutorialLevel ? 1 : 2;
    auto btnTransform = [](const WeaponItem& slot) {
        return slot.Item.Btn != nullptr ? slot.Item.Btn->transform() : nullptr;
    };
    // Clear every slot first: the loop below may fill only one, and the other must not keep
    // showing the previous recommendation.
    for (WeaponItem& slot : WeaponItemList) {
        if (slot.ItemObj != nullptr) slot.ItemObj->SetActive(false);
        PlayRecommendEff(btnTransform(slot), true);
    }
    size_t s = 0;
    // j walks the entries and s the slots; s moves on only after a slot is filled. If entry 0 is
    // unknown and entry 1 is known, entry 1 lands in slot 0. On the tutorial level nShowCount is
    // 1, so the loop ends after the first known entry.
    for (size_t j = 0; j < items.size() && s < static_cast<size_t>(nShowCount) && s < WeaponItemList.size();
         ++j) {
        WeaponItem& slot = WeaponItemList[s];
        const ItemBase* item = ShopItem(items[j].nItemId);
        if (item == nullptr) {
            PlayRecommendEff(slot.Bg_Imag != nullptr ? slot.Bg_Imag->transform() : nullptr, true);
            continue;
        }
        // With show false the slot is still filled but stays hidden.
        if (slot.ItemObj != nullptr) slot.ItemObj->SetActive(show);
        // Stop before start: in the other order the new effect would be among those told to stop.
        PlayRecommendEff(btnTransform(slot), true);
        PlayRecommendEff(btnTransform(slot), false);
        // Ship icons are loaded from a different sprite set than all other items.
        if (slot.Item.Icon != nullptr)
            slot.Item.Icon->SetSprite(item->ItemType == ItemType_Enum::Ship
                                          ? CommonFunc::LoadSprite("TouXiang", std::string(item->IconName))
                                          : UIManager::loadSprite(std::string(item->IconName), "Store"));
        if (slot.Item.Price != nullptr) slot.Item.Price->SetText(std::to_string(items[j].Price));
        if (slot.Explain.Name != nullptr) slot.Explain.Name->SetText(std::string(item->ItemName));
        if (slot.Explain.explain != nullptr) slot.Explain.explain->SetText(std::string(item->Content));
        // The tap handler gets the id of the entry shown, so the purchase matches the picture and
        // price above it.
        if (slot.Item.Btn != nullptr)
            if (auto* trigger = slot.Item.Btn->gameObject()->GetComponent<UIButtonTrigger>())
                trigger->SetItemId(items[j].nItemId);
        ++s;
    }
}

}  // namespace naval
