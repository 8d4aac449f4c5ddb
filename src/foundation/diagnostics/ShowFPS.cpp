/*
 * Feeds the frame time to FPSCounter::Measure and passes the rate to the text setter when that
 * reports true.
 */
#include "foundation/diagnostics/ShowFPS.h"

#include "foundation/diagnostics/FPSCounter.h"
#include "platform/engine/Time.h"

namespace naval {

void ShowFPS::Update() {
    Tick(Time::deltaTime());
}

void ShowFPS::Tick(float deltaTime) {
    // Measure stands first so that counting goes on without a setter.
    if (FPSCounter::Measure(frameCount, rateDuration, fps, deltaTime) && Text)
        Text("FPS:" + std::to_string(fps));
}

}  // namespace naval
