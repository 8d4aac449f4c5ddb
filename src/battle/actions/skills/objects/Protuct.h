#pragma once

// The base of the skill objects that outlive their cast (mines, frost fields,
// frost paths): each acts on its own once per logic frame until it finishes.
// The battle's ProtuctManager owns them and drops the finished ones.
//
// The owner is held by handle: a mine keeps working after its owner died, and
// a soldier's role may have left the battle by then.

#include <cstdint>

#include "battle/actions/units/UnitHandle.h"

namespace naval {

class AttributeInfo;
class StateHasher;
class Unit;

class Protuct {
  public:
    virtual ~Protuct() = default;
    Protuct(const Protuct&) = delete;
    Protuct& operator=(const Protuct&) = delete;

    // The owner while its role is still in the battle with that unit; else null.
    Unit* Owner() const { return owner.Get(); }
    bool OwnedBy(const Unit* unit) const { return !owner.IsNull() && owner == UnitHandle::Of(unit); }
    // The object ends when its owner dies.
    bool CanStop() const { return canStop; }
    // Live; false: finished, removed by the manager's next pass.
    bool Use() const { return use; }

    // One logic frame of the object.
    virtual void FixedUpdate() = 0;
    // True when the last FixedUpdate changed no unit (no damage, buff, move or new object).
    virtual bool LeftUnitsAlone() const { return false; }
    // Ends the object: gives back what it holds and clears use. Safe to call again.
    virtual void ToStop() = 0;
    virtual void Hash(StateHasher& h) const = 0;

  protected:
    explicit Protuct(Unit* ownerUnit) : owner(UnitHandle::Of(ownerUnit)) {}
    void HashBase(StateHasher& h) const;
    // Takes the attributes the object strikes with: a pool copy of the first-stage set of the
    // owner's skill `skill`, with its id, stage 0 and level. An owner without that skill gives a
    // blank set and no skill, and false. The object gives the copy back when it stops.
    bool TakeSkillAttributes(Unit* ownerUnit, int32_t skill);

    UnitHandle owner;
    bool canStop = false;
    bool use = false;
    AttributeInfo* attribute = nullptr;
    int32_t skillId = 0;
    int32_t skillStage = 0;
    int32_t skillLevel = 0;
};

}  // namespace naval
