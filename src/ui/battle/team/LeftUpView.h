#pragma once

#include <string>
#include <vector>

#include "app/windows/WindowView.h"
#include "battle/economy/EconomyHooks.h"

namespace naval {

class Button;
class ClickDetector;
class GameObject;
class Image;
class Text;
class Transform;

// The upper-left panel: the own hero's gold on the store button, the minimap
// zoom button and the recommended purchases, each a one-tap buy with its
// price, name and a short explanation.
class LeftUpView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "LeftUpView";

    struct WeaponButton {
        Button* Btn = nullptr;
        Image* Icon = nullptr;
        Text* Price = nullptr;
    };
    struct WeaponExplain {
        GameObject* ExplainObj = nullptr;
        Text* Name = nullptr;
        Text* explain = nullptr;
    };
    struct WeaponItem {
        GameObject* ItemObj = nullptr;
        Image* Bg_Imag = nullptr;
        WeaponButton Item;
        WeaponExplain Explain;
    };

    Button* SizeButton = nullptr;
    Text* GoldText = nullptr;
    Button* GoldButton = nullptr;
    Image* GoldButtonImage = nullptr;
    std::vector<WeaponItem> WeaponItemList = std::vector<WeaponItem>(2);
    int nShowCount = 2;

    void init();
    // Hides the zoom button for a battle without a minimap window.
    void CheckMiniMap();
    ClickDetector* DetectorReturn(GameObject* go);
    void ChangeImage(Image* image, const std::string& sprite);
    void HideRecommendExplain(bool show);
    // Fills the slots from a recommendation of exactly two entries; others change nothing.
    void SetRecommend(const std::vector<CurrentPrice>& items, bool show);
    void PlayRecommendEff(Transform* t, bool stop);

    static void RegisterType();
};

}  // namespace naval
