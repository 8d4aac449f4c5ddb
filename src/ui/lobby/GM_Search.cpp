/*
 * Polls the pointer every frame and counts presses in one corner until there are enough to open
 * the developer window. Expired counts are dropped before a new press is added, so a late press
 * starts again at 1. Opening clears both the count and its deadline.
 */
#include "ui/lobby/GM_Search.h"

#include "app/DeveloperMode.h"
#include "app/windows/UIManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Screen.h"
#include "ui/lobby/GMView.h"

namespace naval {

namespace {

// The primary pointer's screen position on a frame it went down.
bool PressedAt(Vector2& at) {
    if (Input::GetMouseButtonDown(0)) {
        const Vector3 m = Input::mousePosition();
        at = {m.x, m.y};
        return true;
    }
    if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) {
        at = Input::GetTouch(0).position;
        return true;
    }
    return false;
}

}  // namespace

void GM_Search::ToReSetTouch() {
    // A zero deadline means none is pending. Each counted press moves it on by WaitTime, so the
    // limit applies between presses, not to the whole series.
    if (_resetTime != 0.0f && _resetTime <= Time::realtimeSinceStartup()) _touchNum = 0;
}

void GM_Search::ProcessShow() {
    UIManager* windows = UIManager::Instance();
    if (!Enable || !DeveloperMode::Enabled() || windows == nullptr || windows->IsOpen<GMView>()) return;
    ToReSetTouch();
    Vector2 at;
    if (!PressedAt(at)) return;
    // Screen y grows upwards: the upper right quarter.
    if (at.x > static_cast<float>(Screen::width()) * 0.5f &&
        at.y > static_cast<float>(Screen::height()) * 0.5f) {
        ++_touchNum;
        _resetTime = Time::realtimeSinceStartup() + WaitTime;
    }
    if (_touchNum >= MaxNum) {
        windows->OpenWindow<GMView>();
        _touchNum = 0;
        _resetTime = 0.0f;
    }
}

}  // namespace naval
