#pragma once

#include <string>

#include "app/windows/WindowView.h"

namespace naval {

class Button;
class GameObject;
class Image;
class Slider;
class Text;
class Transform;

// The score window in the upper right: own kills, deaths and assists, both
// teams' kills, the battle clock, a frame-rate counter, and the three team
// command buttons with their cooldown covers and the prompt panel.
class RightUpView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "RightUpView";

    Button* SetButton = nullptr;
    Text* KillText = nullptr;
    Text* DeathText = nullptr;
    Text* AssistText = nullptr;
    Image* SignalImage = nullptr;
    Text* SignalText = nullptr;
    Slider* ElectricitySlider = nullptr;
    Image* ElectricityFill = nullptr;
    Image* WeatherImage = nullptr;
    Text* TimerText = nullptr;
    // "Killnum" shows the red team's kills and "BeKillnum" the blue team's, whichever side the
    // local player is on.
    Text* BlueKillnum = nullptr;
    Text* RedKillnum = nullptr;
    Button* ChatButton = nullptr;
    Button* CollectionButton = nullptr;
    Image* CollectionCD = nullptr;
    Button* RetreatButton = nullptr;
    Image* RetreatCD = nullptr;
    Button* AttackButton = nullptr;
    Image* AttackCD = nullptr;
    Button* HeroMasgeButton = nullptr;
    Transform* PromptingTran = nullptr;

    std::string TouXiangAtlasPath;
    std::string commonAtlasPath = "UI/Texture/Common/CommonAtlas";
    int frameCount = 0;
    float rateDuration = 0.0f;
    int fps = 0;

    RightUpView();
    void init();
    // Fills and shows the prompt: the label from the built-in folder, the picture of the
    // command, and the sender's portrait in its side frame.
    void PromptingTranChange(Transform* panel, const std::string& label, const std::string& picture,
                             int playerId);
    void ChangeImage(Image* image, const std::string& sprite);
    void SetTransformOffOn(Transform* t, bool on);
    // The clock text of a combat time in ms: minutes and seconds, hours in front from one hour on.
    static std::string ClockText(int combatMs);

    static void RegisterType();

  protected:
    void Update() override;
};

}  // namespace naval
