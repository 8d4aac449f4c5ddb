/*
 * Declares the tavern window's view as a set of public pointers that `init` fills and other code
 * reads directly. The view never deletes what they point to, and each stays null until `init` has
 * found its control.
 */
#pragma once

#include <vector>

#include "app/windows/WindowView.h"

namespace naval {

// Pointers to these types need no full definition here, but a file that calls their methods must
// include their headers. Transform and GameObject come in through WindowView.h.
class Button;
class DrunkeryShopItem;
class GridLayoutGroup;
class Image;
class LineUpCardItem;
class ParticleSystem;
class ScrollRect;
class Text;

// The tavern window: three tabs (offers, line-up, crew) over one panel. The
// controls are found by name when the mediator registers (`init`).
class DrunkeryView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "DrunkeryView";

    Transform* PanelTran = nullptr;
    Image* BackImage1 = nullptr;
    Image* BackImage2 = nullptr;
    Image* BackImage2_item = nullptr;
    Transform* BGTran = nullptr;
    // After `init` this is the same Image as BackImage2_item, so a change through one shows in the
    // other.
    Image* BG_pattern = nullptr;
    Transform* OtherTran = nullptr;
    GameObject* BlackBG = nullptr;
    Button* BackButton = nullptr;
    Button* Button_1 = nullptr;
    Button* Button_2 = nullptr;
    Button* Button_3 = nullptr;
    Image* ButtonImage_1 = nullptr;
    Image* ButtonImage_2 = nullptr;
    Image* ButtonImage_3 = nullptr;
    Text* ButtonText_1 = nullptr;
    Text* ButtonText_2 = nullptr;
    Text* ButtonText_3 = nullptr;
    Transform* DrunkeryTran = nullptr;
    Transform* UpdateButtonTran = nullptr;
    Button* UpdateButton = nullptr;
    Text* UpdateTime = nullptr;
    Text* UpdateGoldValue = nullptr;
    Transform* AllItemParentTran = nullptr;
    std::vector<DrunkeryShopItem*> DrunkeryShopItems;
    // Line-up tab.
    Transform* LineUpTran = nullptr;
    Transform* AttributeUI = nullptr;
    Transform* LineUpAttItemSelect = nullptr;
    Transform* ItemsTrans = nullptr;
    Transform* LineUpCardSelect = nullptr;
    // Holds up to six cards in slot order. Take the slot from the card, not from its position
    // here.
    std::vector<LineUpCardItem*> LineUpCardItemList;
    ScrollRect* ScrollRect_ = nullptr;
    GridLayoutGroup* CardItems = nullptr;
    std::vector<Text*> AllAttTexts;
    Button* LineUpButton = nullptr;
    Button* LineDownButton = nullptr;
    Button* ChangeButton = nullptr;
    ParticleSystem* ChangeParticle = nullptr;
    // Crew filters, filled by the mediator from the crew panel.
    std::vector<Button*> SailorButtons;
    // `init` neither fills nor clears the Sailor lists, so running it again keeps their contents.
    std::vector<Image*> SailorButtons_Image;
    std::vector<Image*> SailorButtons_Image1;
    std::vector<Text*> SailorButtons_Text;

    void init();
    static void RegisterType();
};

}  // namespace naval
