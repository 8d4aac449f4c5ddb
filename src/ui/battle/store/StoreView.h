/*
 * Declares a holder of control pointers for one window, whose public fields are read directly by
 * the code that drives the window. Until init has run, the pointers are null and the lists empty.
 * The view declares no cleanup for what it points to, so it does not own the controls. The two
 * name tables supply both the names to look up and the order of the lists built from them.
 */
#pragma once

#include <vector>

#include "app/windows/WindowView.h"

namespace naval {

class GameObject;
class Image;
class RectTransform;
class Scrollbar;
class StoreSkillInfoItemView;
class CompositeRectView;
class Text;
class Transform;
class VerticalScrollRect;

// The battle store window: tabs, the item grid, the bag slots, the detail
// panels of equipment and ships, the side-panel button and the two side
// panels (composition tree, ship skills). Controls are found by name at
// registration; every one of them is optional.
class StoreView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "StoreView";

    GameObject* ReturnButton = nullptr;
    Text* GoldText = nullptr;
    // The four tab lists run in parallel: one index means the same tab in each, and any entry may
    // be null.
    std::vector<GameObject*> LeftBtnList;
    std::vector<Image*> LeftImageList;
    std::vector<GameObject*> LeftTextList;
    std::vector<GameObject*> LeftText1List;
    // Six entries each after init, in slot order; check an entry for null before using it.
    std::vector<GameObject*> EquipBtnList;
    std::vector<Image*> EquipImageList;
    std::vector<GameObject*> EquipItemList;
    RectTransform* LineParent = nullptr;
    RectTransform* StoreItemParentParent = nullptr;
    RectTransform* StoreItemParent = nullptr;
    GameObject* ItemMessage = nullptr;
    // A GameObject despite its name; call transform() on it to search beneath it.
    GameObject* CentreTrans = nullptr;
    Scrollbar* StoreScrollBar = nullptr;
    GameObject* EquipMessage = nullptr;
    RectTransform* BuyGoldTran = nullptr;
    Image* BuyGoldImage = nullptr;
    Text* BoatNameText = nullptr;
    Text* BoatLocationTextOne = nullptr;
    Text* BoatMessageText = nullptr;
    Text* GoldeNUmeber1 = nullptr;
    Text* GoldeNUmeber = nullptr;
    GameObject* YuYueButton = nullptr;
    GameObject* QuXiaoYuYueButton = nullptr;
    GameObject* BuyButton = nullptr;
    GameObject* EquipmentCaseButton = nullptr;
    GameObject* SellButton = nullptr;
    GameObject* SellButton_Equip = nullptr;
    GameObject* ItemBuyButton = nullptr;
    Text* EquipNameText = nullptr;
    Text* EquipMessageTextEq = nullptr;
    // Parallel lists for the four rows of the ship panel; a missing row is null in all three.
    std::vector<GameObject*> skillitems;
    std::vector<Image*> SkillImageList;
    std::vector<Text*> SkillTextList;
    GameObject* CompositeButton = nullptr;
    Text* CompositeButtonText = nullptr;
    Transform* CompositeJiantou = nullptr;
    GameObject* SkillInfoObj = nullptr;
    std::vector<StoreSkillInfoItemView*> SkillInfoItem;
    CompositeRectView* CompositeMediator = nullptr;
    // An asset, not a control of this window; the const pointer keeps users of the view from
    // changing it.
    const GameObject* kuangkuangkuang = nullptr;
    VerticalScrollRect* VerticalScrollRectClass = nullptr;

    // The order matters as well as the names: the test fixture indexes LeftBtnList with a
    // ShopUIState value, so moving a name here changes which tab a state selects.
    static constexpr const char* kTabNames[6] = {"RecommendButton", "BoatButton",   "WeaponButton",
                                                 "DurableButton",   "MovingButton", "MoreButton"};
    static constexpr const char* kBagNames[6] = {"EquipOne",  "EquipTwo",  "EquipThree",
                                                 "EquipFour", "EquipFive", "EquipSix"};

    void init();

    static void RegisterType();
};

}  // namespace naval
