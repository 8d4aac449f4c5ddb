#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace naval {

// A control that runs its click listeners on a left click while it can be used.
class Button final : public Selectable, public IPointerClickHandler {
  public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;

    static void RegisterType();
};

}  // namespace naval
