#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/ui/Color.h"

namespace naval {

class Image;
class Text;

// The phone-network indicator: up to four bars by the delay, coloured by it.
class PhoneView final : public Component {
  public:
    GameObject* Go = nullptr;
    Image* Img_1 = nullptr;
    Image* Img_2 = nullptr;
    Image* Img_3 = nullptr;
    Image* Img_4 = nullptr;
    static constexpr std::array<int, 5> DelayValue{0, 115, 230, 345, 460};

    void Show(bool show);
    void Show(int strength, bool show);
    void SetDelay(float delayMs, Text* label);
    // The signal level (1 to 5) a delay shows.
    static int Level(float delayMs);
    bool shown() const { return _show; }
    Color nowColor() const { return _nowColor; }

  private:
    void Paint(Text* label);
    bool _show = false;
    Color _nowColor{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace naval
