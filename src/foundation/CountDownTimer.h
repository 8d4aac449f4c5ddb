#pragma once

#include "foundation/Timer.h"

namespace naval {

// A timer whose ticks report how many ticks remain, the one being fired included.
class CountDownTimer final : public Timer {
  public:
    // Total number of ticks, set when the timer starts.
    int S_n = 0;

    void Start() override;
    void Update(int deltaTime) override;
    void FrameUpdate() override;

  protected:
    int TickValue() const override { return S_n - n(); }
    void RunOut() override { End(); }
};

}  // namespace naval
