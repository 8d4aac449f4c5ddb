#pragma once

#include <string>
#include "platform/memory/RecycledStorage.h"

namespace naval {

class IMarchRole;

// Finds the lane point nearest to its role (by column only).
class RoleMarchPathCheck : public RecycledStorage<RoleMarchPathCheck> {
  public:
    // The nearest point as a lane and a point number; 0, 0 for none.
    struct Nearest {
        int line = 0;
        int point = 0;
    };

    void Init(IMarchRole* role) { m_Role = role; }
    // Recomputes `nearestPath`; keeps the old value when there is nothing to search.
    void Funcc(int nlineID);
    const std::string& GetNearestPath(int nlineID) {
        Funcc(nlineID);
        return nearestPath;
    }
    // The same answer as GetNearestPath, "<line>_<point>", without reading it back from the text.
    Nearest GetNearestPoint(int nlineID) {
        Funcc(nlineID);
        return nearest_;
    }

  private:
    IMarchRole* m_Role = nullptr;
    std::string nearestPath;
    Nearest nearest_;
};

}  // namespace naval
