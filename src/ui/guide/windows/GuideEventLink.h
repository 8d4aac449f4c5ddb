#pragma once

#include <functional>

namespace naval {

// What the tutorial's windows and set pieces need of the guide beyond the
// ending calls of GuideSeams.h: dropping an event that nothing will end any
// more (its dialogue was closed from outside) without moving the guide on.
// The guide installs it at start-up; without it the event stays registered.
class GuideEventLink {
  public:
    static void SetForgetEvent(std::function<void(int eventId)> forget) { forget_ = std::move(forget); }
    static void ForgetEvent(int eventId) {
        if (forget_) forget_(eventId);
    }

  private:
    static inline std::function<void(int)> forget_;
};

}  // namespace naval
