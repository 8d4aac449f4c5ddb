#pragma once

// What the capture points need of the systems above and beside them, behind
// two small seams that the battle installs at its start. Until then the
// silent defaults answer: no eyes are made and nothing is shown.
//
// IOccupyPointWorld changes simulated state (the vision eyes of a point) and
// enters the battle's hash through the system that owns the eyes.
// IOccupyPointView is told what happened and writes only view state (the
// minimap, the table effects, the ring and label, the kill feed); nothing in
// the simulation reads anything back from it.

#include <cstdint>

#include "foundation/tables/WarRoleOwn.h"
#include "math/FInt.h"
#include "math/Vector2d.h"

namespace naval {

class Transform;
class WarRole;

// Who is taking a progress point.
enum class ProgressDirection : int32_t { Null = 0, R_B = 1, B_R = 2, Max = 3 };

class IOccupyPointWorld {
  public:
    virtual ~IOccupyPointWorld() = default;
    // A vision eye for `own` at `pos` lasting `durationMs`; its index, or -1 when none was made.
    virtual int32_t CreatEyes(Vector2d /*pos*/, WarRoleOwn /*own*/, int32_t /*durationMs*/, FInt /*range*/) {
        return -1;
    }
    virtual void DeleEyes(int32_t /*eyesIndex*/) {}

    static IOccupyPointWorld& Current();
    // Not owned; null puts the silent one back.
    static void Install(IOccupyPointWorld* world);
};

class IOccupyPointView {
  public:
    virtual ~IOccupyPointView() = default;
    // A progress point was built (its neutral minimap icon, its ring of that radius and its label);
    // `at` is the point's object, null without one.
    virtual void PointPlaced(int32_t /*pointIndex*/, Transform* /*at*/, FInt /*radius*/) {}
    // A progress point changed hands (its minimap icon is replaced).
    virtual void PointCaptured(int32_t /*pointIndex*/, WarRoleOwn /*owner*/, Transform* /*at*/) {}
    // The point is gone (battle set-up).
    virtual void PointReleased(int32_t /*pointIndex*/) {}
    // A table effect under a point's object.
    virtual void CreatEffect(Transform* /*parent*/, int32_t /*effectId*/) {}
    // A progress point's ring and label follow its progress (0..100).
    virtual void ProgressChanged(int32_t /*pointIndex*/, WarRoleOwn /*owner*/, ProgressDirection /*dir*/,
                                 int32_t /*progress*/) {}
    // A tower point's tower was killed; `wasNeutral`: the point belonged to nobody. The view
    // decides, by the local camp, whether the kill feed shows it.
    virtual void TowerKilled(WarRole* /*killer*/, WarRole* /*dead*/, bool /*wasNeutral*/) {}
    // The pins of the roles one spawn function made: all dropped, then one added per role.
    virtual void ClearRolePins(int32_t /*pointIndex*/, int32_t /*functionIndex*/) {}
    virtual void AddRolePin(int32_t /*pointIndex*/, int32_t /*functionIndex*/, int32_t /*roleIndex*/) {}

    static IOccupyPointView& Current();
    static void Install(IOccupyPointView* view);
};

}  // namespace naval
