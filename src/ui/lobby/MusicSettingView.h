#pragma once

#include <array>

#include "app/windows/WindowView.h"

namespace naval {

class Button;
class Slider;

// One sound setting of the battle's settings window: its switch, its volume and its off sign.
struct SettingInfo {
    Button* m_pButton = nullptr;
    Slider* m_pSlider = nullptr;
    GameObject* m_DisableObj = nullptr;
};

// The battle's sound settings window; its controls are found by name.
class MusicSettingView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "MusicSettingView";

    std::array<SettingInfo, 2> m_SettingInfos{};  // music, effects
    Button* m_ReturnBtn = nullptr;

    // Under "setting": child 0 music, child 1 effects; "ReturnBtn" anywhere below.
    void init();
    static void RegisterType();
};

}  // namespace naval
