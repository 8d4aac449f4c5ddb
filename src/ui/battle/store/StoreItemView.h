#pragma once

#include "app/windows/UIView.h"

namespace naval {

class GameObject;
class Image;
class Text;

// A cell of the store grid: icon, name, price, the reserve, owned and barred
// marks, the stock, the selection frame and the cell's own line images. Every
// control is optional.
class StoreItemView final : public UIView {
  public:
    static constexpr const char* kViewClassName = "StoreItemView";

    Image* ItemImage = nullptr;
    Text* ItemText = nullptr;
    Text* ItemGoldText = nullptr;
    GameObject* YuYueIcon = nullptr;
    GameObject* LongImage = nullptr;
    GameObject* ShortImage = nullptr;
    GameObject* VerticalImage = nullptr;
    GameObject* ImageBG = nullptr;
    GameObject* ImagePitch = nullptr;
    GameObject* HasImage = nullptr;
    GameObject* CannotImage = nullptr;
    GameObject* KucunbgImage = nullptr;
    Text* KucunbgNumText = nullptr;

    // Finds the controls by name (the template has them all active).
    void init();

    static void RegisterType();
};

}  // namespace naval
