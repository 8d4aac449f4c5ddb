/*
 * Runs a window's own OnShow before rebuilding its layout, so the rebuild measures the content
 * just set. Without a RectTransform the rebuild is skipped.
 */
#include "app/windows/WindowMediator.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace naval {

void WindowMediator::ForcedRefresh() {
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
        LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    }
}

void WindowMediator::OnBeforeShow() {
    OnShow();
    ForcedRefresh();
}

}  // namespace naval
