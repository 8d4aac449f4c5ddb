#pragma once

#include "app/windows/WindowView.h"

namespace naval {

class Button;
class Image;
class Slider;

// The harbour's sound settings: music and effects, each on or off and a volume.
class SoundOptionView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "SoundOptionView";

    GameObject* Mask = nullptr;
    Button* CloseBtn = nullptr;
    Button* MusicBtn = nullptr;
    Image* MusicDisableTip = nullptr;
    Slider* MusicSlider = nullptr;
    Button* EffectBtn = nullptr;
    Image* EffectDisableTip = nullptr;
    Slider* EffectSlider = nullptr;

    static void RegisterType();
};

}  // namespace naval
