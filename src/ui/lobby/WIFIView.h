#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Color.h"

namespace naval {

class Image;
class Text;

// The Wi-Fi indicator: one of three pictures by the delay; the delay text takes its colour.
class WIFIView final : public Component {
  public:
    GameObject* Go = nullptr;
    Image* WifiImg_1 = nullptr;
    Image* WifiImg_2 = nullptr;
    Image* WifiImg_3 = nullptr;

    void Show(bool show);
    void Show(int strength, bool show);
    void SetDelay(float delayMs, Text* label);
    bool shown() const { return _show; }
    Color nowColor() const { return _nowColor; }

  private:
    void Pick(int picture);
    bool _show = false;
    Color _nowColor{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace naval
