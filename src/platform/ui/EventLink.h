#pragma once

#include "platform/engine/Component.h"

namespace naval {

// Put on objects the event system remembers (hovered, pressed, dragged,
// selected); when the object goes, its destructor makes the event systems
// forget it.
class EventLink final : public Component {
  public:
    ~EventLink() override;
};

}  // namespace naval
