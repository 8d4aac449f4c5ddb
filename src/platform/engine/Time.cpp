/*
 * Reads and sets the current engine's time state; without an engine, getters return the defaults
 * of a constant state, or 0 for real time, and setters do nothing.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Engine.h"

namespace naval {

namespace {
const TimeState kNoEngine{};
const TimeState& T() {
    Engine* e = Engine::Current();
    return e ? e->time() : kNoEngine;
}
}  // namespace

// Inside a fixed step this gives the fixed step length, so the same code can run in both kinds of
// update; time() switches likewise.
float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float s) {
    // Zero, negative and NaN values are ignored.
    if (Engine* e = Engine::Current(); e && s > 0.0f) e->time().fixedDeltaTime = s;
}
float Time::time() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float s) {
    // Zero is allowed here, unlike for the fixed step.
    if (Engine* e = Engine::Current(); e && s >= 0.0f) e->time().timeScale = s;
}
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
std::int64_t Time::frameCount() { return T().frameCount; }
float Time::realtimeSinceStartup() {
    Engine* e = Engine::Current();
    return e ? static_cast<float>(e->RealtimeSinceStartup()) : 0.0f;
}
bool Time::inFixedTimeStep() { return T().inFixedStep; }

}  // namespace naval
