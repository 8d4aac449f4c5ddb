/*
 * Steers one ship in fixed steps. A step moves the ship by the separation push stored earlier,
 * adding a direction away from the noted target when that is too close, and then lets a timer
 * decide whether to work out the push again; a new push therefore acts from the next step on. The
 * push is found by walking the shared list of boats, so a mate counts only if it has a SimpleAI of
 * its own.
 */
#include "battle/roles/SimpleAI.h"

#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/roles/WarRole.h"
#include "battle/space/BodyBehaviour.h"

namespace naval {

namespace {

// Closer than three quarters of the range to the noted target, the ship backs away.
const FInt kBackAwayShare = FInt(3) / FInt(4);
// A separation whose y is this small in raw units is replaced by a whole push.
constexpr int64_t kFlatY = 99;
const FInt kPush = FInt(100);

// The physics body's position is preferred; the unit's own is the fallback when it has no body.
Vector2d BodyPosition(const Unit& unit) {
    return unit.Bounding != nullptr ? unit.Bounding->Position() : unit.Position;
}

}  // namespace

// The entry outlives this object and stays in the shared list until Clear.
SimpleAI::SimpleAI(WarRole& role) : Self(role.GetRoleIndex()), ShootRange(role.MaxAttackRange()) {
    allBoat_.push_back(UnitHandle::Of(role.GetUnit()));
}

void SimpleAI::HashAll(StateHasher& h) {
    for (const UnitHandle& boat : allBoat_) {
        h.Label("SimpleAI.allBoat");
        h.Add(boat.roleIndex);
        h.Add(boat.serial);
    }
}

IUnitRole* SimpleAI::Role() const {
    return UnitServices::Current().GetWarRole(Self);
}

Unit* SimpleAI::OwnUnit() const {
    IUnitRole* role = Role();
    return role != nullptr ? role->GetUnit() : nullptr;
}

// Null clears only CurrentTarget. Steering reads NoteTarget, so the ship goes on backing away from
// the last real target.
void SimpleAI::SetTarget(Unit* target) {
    CurrentTarget = UnitHandle::Of(target);
    if (target != nullptr) NoteTarget = CurrentTarget;
}

void SimpleAI::SetFixedRotation(bool b) {
    Unit* unit = OwnUnit();
    if (unit != nullptr && unit->Bounding != nullptr) unit->Bounding->FixedRotation = b;
}

void SimpleAI::FixedUpdateFunction() {
    const Unit* target = NoteTarget.Get();
    Unit* unit = OwnUnit();
    if (target == nullptr || unit == nullptr) return;
    Vector2d direction = dispersedDir;
    // With a range of 10 the limit is 7.5: at 7 away the unit vector from the target joins the
    // push, at 8 only the push is left.
    if (Vector2d::Distance(unit->Position, target->Position) < ShootRange * kBackAwayShare) {
        direction = Vector2d::Normalize(unit->Position - target->Position) + dispersedDir;
    }
    unit->Move2(direction, FInt::One);
    CheckDirTimerFunciton();
}

// The time is tested before it is added to, so the step that recomputes adds none and the next
// interval starts from zero.
void SimpleAI::CheckDirTimerFunciton() {
    if (CurrentUpdateTime < CheckTime) {
        CurrentUpdateTime += Global::detalTime;
    } else {
        CheckDir();
        CurrentUpdateTime = FInt::Zero;
    }
}

void SimpleAI::CheckDir() {
    // Cleared first, so an early return for a missing or dead unit leaves no old push behind.
    dispersedDir = Vector2d::zero();
    const IUnitRole* role = Role();
    const Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
    if (unit == nullptr || unit->State() == UnitState::Dead) return;
    const Vector2d own = BodyPosition(*unit);
    for (const UnitHandle& boat : allBoat_) {
        const Unit* other = boat.Get();
        if (other == nullptr || other->State() == UnitState::Dead) continue;
        const IUnitRole* otherRole = other->WarRole();
        if (otherRole == nullptr || otherRole->GetRoleIndex() == Self || otherRole->Own() != role->Own())
            continue;
        const Vector2d at = BodyPosition(*other);
        if (Vector2d::Distance(unit->Position, at) >= CheckDistance) continue;
        Vector2d d = own - at;
        const int64_t rawY = d.y.RawValue();
        // Nearly level ships would hardly part, so the lower index goes +100 and the higher -100;
        // the opposite signs keep both from choosing the same side.
        if (rawY >= -kFlatY && rawY <= kFlatY) d.y = Self <= otherRole->GetRoleIndex() ? kPush : -kPush;
        dispersedDir += d;
    }
    // x is dropped only after the sum, so ships are parted along y alone.
    dispersedDir.x = FInt::Zero;
}

void SimpleAI::Hash(StateHasher& h) const {
    h.Label("SimpleAI");
    h.Add(Self);
    h.Add(dispersedDir);
    h.Add(ShootRange);
    h.Add(CurrentTarget.roleIndex);
    h.Add(CurrentTarget.serial);
    h.Add(NoteTarget.roleIndex);
    h.Add(NoteTarget.serial);
    h.Add(CurrentUpdateTime);
}

}  // namespace naval
