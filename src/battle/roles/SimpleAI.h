#pragma once

// A small steering object for one role, without a tree: it backs the ship away
// from a noted target that comes closer than three quarters of its reference
// range and pushes ships of one camp apart along y. Nothing in the battle
// creates one; the shared list of steered units belongs to the current battle
// and is emptied at its teardown.
//
// The role and the units are held as role indices and unit handles, resolved
// through the role registry on every use: a role that left the battle, or a
// unit replaced by a ship change, is skipped instead of being read after it
// is gone.

#include <cstdint>
#include <vector>

#include "battle/actions/units/UnitHandle.h"
#include "math/FInt.h"
#include "math/Vector2d.h"

namespace naval {

class IUnitRole;
class StateHasher;
class Unit;
class WarRole;

class SimpleAI {
  public:
    // Appends the role's unit to the shared list; ShootRange is the bag's range now.
    explicit SimpleAI(WarRole& role);

    // The units of every SimpleAI of the current battle, in creation order.
    static const std::vector<UnitHandle>& allBoat() { return allBoat_; }
    // Battle teardown.
    static void Clear() { allBoat_.clear(); }
    // The shared list; each entry once, nothing for an empty list.
    static void HashAll(StateHasher& h);

    void SetTarget(Unit* target);
    void SetFixedRotation(bool b);
    // One steering step.
    void FixedUpdateFunction();
    void CheckDirTimerFunciton();
    void CheckDir();

    void Hash(StateHasher& h) const;

    int32_t Self = 0;  // role index
    Vector2d dispersedDir;
    FInt CheckDistance = FInt(1.5f);
    FInt CheckTime = FInt(0.1f);
    FInt ShootRange = FInt::Zero;
    UnitHandle CurrentTarget;
    UnitHandle NoteTarget;
    FInt CurrentUpdateTime = FInt::Zero;

  private:
    IUnitRole* Role() const;
    Unit* OwnUnit() const;

    static inline std::vector<UnitHandle> allBoat_;
};

}  // namespace naval
