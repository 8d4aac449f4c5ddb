#pragma once

#include <cstdint>

namespace naval {

// Engine time of the current engine, in seconds. Scaled values follow
// timeScale; unscaled ones and realtimeSinceStartup do not.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float maximumDeltaTime();
    static std::int64_t frameCount();
    static float realtimeSinceStartup();
    static bool inFixedTimeStep();
};

}  // namespace naval
