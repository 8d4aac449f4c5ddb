#pragma once

// The drop box model's look: a turn about the vertical axis to a whole
// multiple of 10 degrees from 0 to 170 (the engine's own random numbers, never
// the battle's), and its clips "Appear", "Idle" and "PickUp" when the model
// carries an animation.

#include "battle/objects/monsters/DropBoxItem.h"

namespace naval {

class DropBoxLook final : public IDropBoxLook {
  public:
    void Appear(DropBoxItem& box) override;
    void Idle(DropBoxItem& box) override;
    void PickUp(DropBoxItem& box) override;
};

}  // namespace naval
