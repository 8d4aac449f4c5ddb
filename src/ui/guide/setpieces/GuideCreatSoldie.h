#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/tables/Singleton.h"
#include "math/Vector3d.h"

namespace naval {

class NoviceGuideItem;

// The tutorial's soldier groups: a number of soldiers of one unit and camp at
// one of three creation points, in a formation whose slots each step on from
// the soldier before, the red and neutral ones sent at the enemy's home.
class GuideCreatSoldie : public Singleton<GuideCreatSoldie> {
  public:
    std::array<Vector3d, 3> CreatPos{Vector3d(-62, 0, 0), Vector3d(8, 0, 0), Vector3d(-14, 0, 2)};
    std::array<Vector3d, 3> CreatRotation{Vector3d(0, 90, 0), Vector3d(0, 90, 0), Vector3d(0, 90, 0)};

    // Parameters: 1 creation point (0 to 2), 2 count, 3 unit id, 4 camp, 5 formation id.
    // The registry indices of the soldiers made, in creation order.
    std::vector<int32_t> CreatSoldie(const NoviceGuideItem* row);
};

}  // namespace naval
