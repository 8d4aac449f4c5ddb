#pragma once

// What the capture points show: their minimap icons (neutral at set-up, the
// new owner's at each capture), the pins of the roles their functions spawn,
// the kill feed for a tower point's tower, and, through hooks the effect and
// HUD code bind, their table effects and their ring and label. It keeps the
// minimap ids itself, so the simulation never holds one.

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "battle/objects/capture/OccupyPointServices.h"
#include "battle/view/minimap/MiniMapTypes.h"

namespace naval {

class FramePhases;

class OccupyPointMiniMap final : public IOccupyPointView {
  public:
    struct Hooks {
        // A table effect under a transform (scale 1, 1, 1).
        std::function<void(Transform* parent, int32_t effectId)> CreatEffect;
        // The kill feed (the signal bridge's Kill_TipSignal).
        std::function<void(WarRole* killer, WarRole* dead)> Kill_TipSignal;
        // A progress point's ring and label.
        std::function<void(int32_t pointIndex, WarRoleOwn owner, ProgressDirection dir, int32_t progress)>
            Progress;
    };

    void PointPlaced(int32_t pointIndex, Transform* at) override;
    void PointCaptured(int32_t pointIndex, WarRoleOwn owner, Transform* at) override;
    void PointReleased(int32_t pointIndex) override;
    void CreatEffect(Transform* parent, int32_t effectId) override;
    void ProgressChanged(int32_t pointIndex, WarRoleOwn owner, ProgressDirection dir,
                         int32_t progress) override;
    void TowerKilled(WarRole* killer, WarRole* dead, bool wasNeutral) override;
    void ClearRolePins(int32_t pointIndex, int32_t functionIndex) override;
    void AddRolePin(int32_t pointIndex, int32_t functionIndex, int32_t roleIndex) override;

    // The icon of a point; -1 without one.
    int32_t IconId(int32_t pointIndex) const;
    const std::vector<int32_t>* Pins(int32_t pointIndex, int32_t functionIndex) const;

    Hooks hooks;

  private:
    std::map<int32_t, int32_t> icons_;
    std::map<std::pair<int32_t, int32_t>, std::vector<int32_t>> pins_;
};

// The minimap's share of a battle: the capture points' view installed, and the two managers
// dropped by the battle's teardown. The battle view calls it at battle start.
void InstallMiniMap(FramePhases& phases, OccupyPointMiniMap& capture);

}  // namespace naval
