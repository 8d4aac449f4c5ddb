#pragma once

#include <string>

#include "app/windows/UIView.h"
#include "platform/engine/Component.h"

namespace naval {

class Image;
class SkillBase;
class Text;

// One entry of the ship-skill panel: icon, name, active or passive, description.
class StoreSkillInfoItemView final : public UIView {
  public:
    Image* IconImage = nullptr;
    Text* SkillNameText = nullptr;
    Text* SkillMessageText = nullptr;
    GameObject* Image1 = nullptr;
    GameObject* Image2 = nullptr;
    Text* SkillMessageText2 = nullptr;

    void init();

    static void RegisterType();
};

// The behaviour of a ship-skill entry, added by the store at its registration.
class StoreSkillInfoItemMediator final : public Component {
  public:
    StoreSkillInfoItemView* view = nullptr;

    void Init(StoreSkillInfoItemView* entry);
    void SetInfo(const SkillBase& skill, const std::string& icon);
};

}  // namespace naval
