#pragma once

#include "platform/engine/Component.h"

namespace naval {

// Opens the developer command window after seven quick taps in the upper
// right quarter of the screen; only with the developer setting.
class GM_Search final : public Component {
  public:
    bool Enable = false;
    static constexpr int MaxNum = 7;
    static constexpr float WaitTime = 1.0f;

    void ProcessShow();
    void ToReSetTouch();
    int touchNum() const { return _touchNum; }

  protected:
    void Update() override { ProcessShow(); }

  private:
    int _touchNum = 0;
    float _resetTime = 0.0f;
};

}  // namespace naval
