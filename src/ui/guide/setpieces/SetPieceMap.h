#pragma once

#include "math/Vector3d.h"
#include "platform/engine/Vector3.h"

namespace naval {

// The set pieces' fixed points (walls, creation points, goals) are given
// about the centre of the tutorial's map, while the battle's maps start at
// their corner: a point is placed at the map's centre plus the given offset.
class SetPieceMap {
  public:
    // The centre of the current war level's map on the sea plane; zero without a level row.
    static Vector3 Centre();
    static Vector3d CentreD();
    static Vector3 Place(Vector3 offset) {
        const Vector3 c = Centre();
        return {c.x + offset.x, c.y + offset.y, c.z + offset.z};
    }
};

}  // namespace naval
