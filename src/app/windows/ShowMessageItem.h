#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace naval {

class Text;

// One floating notice: holds still for two seconds, then rises and fades
// in steps of 0.1 s of real time, and goes back to its pool.
class ShowMessageItem final : public Component {
  public:
    Text* MessageText = nullptr;
    float Avalue = 1.0f;

    void ShowMessage(const std::string& text);
    // One fade step.
    void HideMessage();

    static void RegisterType();

  private:
    Coroutine Fade();
    CoroutineId fade_ = 0;
};

}  // namespace naval
