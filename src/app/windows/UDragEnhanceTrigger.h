#pragma once

#include "app/windows/IEnhanceScrollView.h"
#include "platform/ui/EventTrigger.h"

namespace naval {

// An event trigger that also feeds its drags to the lobby carousel.
class UDragEnhanceTrigger final : public EventTrigger {
  public:
    IEnhanceScrollView* enhanceScrollView = nullptr;
    void SetScrollView(IEnhanceScrollView* view) { enhanceScrollView = view; }

    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
};

}  // namespace naval
