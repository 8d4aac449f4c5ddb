#pragma once

// What the capture points show: their minimap icons (neutral at set-up, the
// new owner's at each capture), the pins of the roles their functions spawn,
// a progress point's ring and label, the kill feed for a tower point's
// tower, and, through a hook the effect code binds, their table effects. It
// keeps the minimap ids itself, so the simulation never holds one.

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "battle/objects/capture/OccupyPointServices.h"
#include "battle/view/minimap/MiniMapTypes.h"
#include "platform/engine/Component.h"

namespace naval {

class GameObject;
class OccupyPointProgress;
class OccupyPointSign;

class OccupyPointPresenter final : public IOccupyPointView {
  public:
    struct Hooks {
        // A table effect under a transform (scale 1, 1, 1); its object, or none.
        std::function<GameObject*(Transform* parent, int32_t effectId)> CreatEffect;
        // The kill feed (the signal bridge's Kill_TipSignal).
        std::function<void(WarRole* killer, WarRole* dead)> Kill_TipSignal;
    };

    void PointPlaced(int32_t pointIndex, Transform* at, FInt radius) override;
    void PointCaptured(int32_t pointIndex, WarRoleOwn owner, Transform* at) override;
    void PointReleased(int32_t pointIndex) override;
    void CreatEffect(Transform* parent, int32_t effectId) override;
    void ProgressChanged(int32_t pointIndex, WarRoleOwn owner, ProgressDirection dir,
                         int32_t progress) override;
    void TowerKilled(WarRole* killer, WarRole* dead, bool wasNeutral) override;
    void ClearRolePins(int32_t pointIndex, int32_t functionIndex) override;
    void AddRolePin(int32_t pointIndex, int32_t functionIndex, int32_t roleIndex) override;

    // Forgets the battle's points; their labels, which live in the interface that outlives the
    // battle, go with them (the rings went with the points' objects).
    void Clear();

    // The icon of a point; -1 without one.
    int32_t IconId(int32_t pointIndex) const;
    const std::vector<int32_t>* Pins(int32_t pointIndex, int32_t functionIndex) const;
    OccupyPointProgress* Ring(int32_t pointIndex) const;
    OccupyPointSign* Sign(int32_t pointIndex) const;

    Hooks hooks;

    OccupyPointPresenter() = default;
    ~OccupyPointPresenter() override { Clear(); }
    OccupyPointPresenter(const OccupyPointPresenter&) = delete;
    OccupyPointPresenter& operator=(const OccupyPointPresenter&) = delete;

  private:
    struct Shown {
        int32_t icon = kNoMiniMapElement;
        OccupyPointProgress* ring = nullptr;
        OccupyPointSign* sign = nullptr;
    };
    // A ring or label went on its own: the point shows it no more.
    void Forget(int32_t pointIndex, bool ring);
    // Lets go of what a point shows.
    static void Let(Shown& shown);

    std::map<int32_t, Shown> points_;
    std::map<std::pair<int32_t, int32_t>, std::vector<int32_t>> pins_;
};

// The capture points' view of the battle scene it sits in: installed while the component lives
// (made before the scene's battle starts, so that it sees the points built), its points forgotten
// and the silent view back when the scene goes.
class CapturePointView final : public Component {
  public:
    static CapturePointView* Current() { return current_; }
    OccupyPointPresenter presenter;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline CapturePointView* current_ = nullptr;
};

}  // namespace naval
