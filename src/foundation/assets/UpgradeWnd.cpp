/*
 * Keeps the state of the upgrade window and the pointer through which other code reaches the
 * current one.
 */
#include "foundation/assets/UpgradeWnd.h"

#include <algorithm>

#include "platform/engine/Debug.h"

namespace naval {

UpgradeWnd* UpgradeWnd::Instance = nullptr;

void UpgradeWnd::Start() {
    Instance = this;
    Progress = 0.0f;
}

void UpgradeWnd::OnDestroy() {
    // An older window destroyed late must not clear a newer one's pointer.
    if (Instance == this) Instance = nullptr;
}

void UpgradeWnd::ShowTip(const std::string& text) {
    Tip = text;
    Debug::Log(text);
}

void UpgradeWnd::ShowProgress(float fraction) {
    Progress = std::clamp(fraction, 0.0f, 1.0f);
}

void UpgradeWnd::Close() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace naval
