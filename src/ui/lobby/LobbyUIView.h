#pragma once

#include "app/windows/WindowView.h"

namespace naval {

class Button;
class Text;
class ToggleGroup;

// The room lobby window: two rows of three heads, a ready and a match button.
class LobbyUIView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "LobbyUIView";

    Text* LoginTime = nullptr;
    GameObject* skillpanel = nullptr;
    Transform* HorizontalHeroLeft = nullptr;
    Transform* HorizontalHeroRight = nullptr;
    ToggleGroup* HeroInfoDetail = nullptr;
    Button* ReadyButton = nullptr;
    Text* readyText = nullptr;
    Button* ExitButton = nullptr;
    Text* exitText = nullptr;

    void init();
    void SetLoginTime(int value);
    void SetEnterGameText();
    void SetQuickMatchText();
    void SetReadyText();
    void OpenSkillpanel();
    void CloseSkillpanel();
};

}  // namespace naval
