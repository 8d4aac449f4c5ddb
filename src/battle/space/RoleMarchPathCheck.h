#pragma once

#include <string>

namespace naval {

class IMarchRole;

// Finds the lane point nearest to its role (by column only).
class RoleMarchPathCheck {
  public:
    void Init(IMarchRole* role) { m_Role = role; }
    // Recomputes `nearestPath`; keeps the old value when there is nothing to search.
    void Funcc(int nlineID);
    const std::string& GetNearestPath(int nlineID) {
        Funcc(nlineID);
        return nearestPath;
    }

  private:
    IMarchRole* m_Role = nullptr;
    std::string nearestPath;
};

}  // namespace naval
