/*
 * Feeds each frame's scaled and unscaled times to the tween manager, and lets a dying object kill
 * its tweens. Both destructors ask whether the manager is alive first, because it may already be
 * gone.
 */
#include "platform/tween/TweenRunner.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"

namespace naval {

TweenRunner::~TweenRunner() {
    if (TweenManager::Alive()) TweenManager::Instance().RunnerGone(this);
}

void TweenRunner::Update() {
    TweenManager::Instance().Update(Time::deltaTime(), Time::unscaledDeltaTime());
}

TweenLink::~TweenLink() {
    if (!TweenManager::Alive()) return;
    for (const void* t : targets_) TweenManager::Instance().KillTarget(t, false);
}

void TweenLink::Link(const void* target) {
    if (std::find(targets_.begin(), targets_.end(), target) == targets_.end()) targets_.push_back(target);
}

}  // namespace naval
