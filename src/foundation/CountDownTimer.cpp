#include "foundation/CountDownTimer.h"

namespace naval {

void CountDownTimer::Start() {
    // OnStart runs inside the base start, before S_n is known.
    Timer::Start();
    S_n = TriggerTime() >= 1 ? Duration() / TriggerTime() : 0;
}

void CountDownTimer::Update(int deltaTime) {
    Timer::Update(deltaTime);
}

void CountDownTimer::FrameUpdate() {
    Timer::FrameUpdate();
}

}  // namespace naval
