#pragma once

#include <cstdint>

namespace naval {

// A skill's aim input: what the cast command hands the skill module and the
// skill hands the actions it plays. The skill records extend it.
struct InputData {
    // Whole degrees, a body angle (0 faces +y, 90 faces +x).
    int32_t Angle = 0;
};

}  // namespace naval
