#pragma once

#include "platform/engine/Vector2.h"

namespace naval {

// What a drag trigger feeds to the lobby carousel (the harbour screens implement it).
class IEnhanceScrollView {
  public:
    virtual ~IEnhanceScrollView() = default;
    // The pointer's movement since the last drag event.
    virtual void OnDragEnhanceViewMove(Vector2 delta) = 0;
    virtual void OnDragEnhanceViewEnd() = 0;
};

}  // namespace naval
