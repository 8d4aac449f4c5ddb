/*
 * Lets the base trigger handle each drag event first, then passes the movement or the end on to
 * the scroll view, if one is set.
 */
#include "app/windows/UDragEnhanceTrigger.h"

namespace naval {

void UDragEnhanceTrigger::OnDrag(PointerEventData& e) {
    EventTrigger::OnDrag(e);
    if (enhanceScrollView != nullptr) enhanceScrollView->OnDragEnhanceViewMove(e.delta);
}

void UDragEnhanceTrigger::OnEndDrag(PointerEventData& e) {
    EventTrigger::OnEndDrag(e);
    if (enhanceScrollView != nullptr) enhanceScrollView->OnDragEnhanceViewEnd();
}

}  // namespace naval
