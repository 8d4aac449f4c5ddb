#pragma once

// What the vision objects show: the fog-of-war revealers of vision eyes. The
// battle view installs one; until then nothing is shown. Nothing here may
// change simulated state.

#include <cstdint>

namespace naval {

class IVisionView {
  public:
    virtual ~IVisionView() = default;

    // A new eye at that engine position, revealing within `range` world units.
    virtual void EyeCreated(int32_t /*index*/, float /*x*/, float /*y*/, float /*z*/, float /*range*/) {}
    // Its revealer on (the eye is of the local player's camp) or off.
    virtual void EyeRevealer(int32_t /*index*/, bool /*on*/) {}
    virtual void EyeRemoved(int32_t /*index*/) {}

    static IVisionView& Current();
    // Installs the battle's view (not owned); null puts the silent one back.
    static void Install(IVisionView* view);
};

}  // namespace naval
