// The grass module.

#include "battle/actions/units/GrassModule.h"

#include <string>

#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/WallClockText.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {
GrassModule::DeadInGrassHook& Hook() {
    static GrassModule::DeadInGrassHook hook = nullptr;
    return hook;
}

std::string UnitName(const Unit* unit) {
    return unit != nullptr && unit->WarRole() != nullptr ? unit->WarRole()->Name() : std::string();
}
}  // namespace

GrassModule::GrassModule(Unit* unit) : owner(unit) {}

bool GrassModule::EnterGrass(Grass*) {
    return false;
}

void GrassModule::ExitGrass() {}

void GrassModule::FixedUpdate() {
    if (InGrass) StayGrass();
}

void GrassModule::StayGrass() {
    if (owner == nullptr) return;
    if (owner->state == UnitState::Battle) {
        if (!inGrassBattle) {
            // A char first: g++ 12 -O2 takes "literal" + a temporary string for an overlapping copy
            // (-Wrestrict, a false alarm); the line is the same.
            Debug::Log('[' + UnitName(owner) + "]在草丛中进入战斗状态-[" + WallClockText() + "]");
            grassWorkTime = FInt::Zero;
            isWork = false;
            owner->WeaponStopOnGrass = false;
            inGrassBattle = true;
        }
        return;
    }
    if (owner->state == UnitState::Normal && inGrassBattle) {
        inGrassBattle = false;
        Debug::Log('[' + UnitName(owner) + "]在草丛中脱离战斗状态-[" + WallClockText() + "]");
        StartWork();
        return;
    }
    if (!isWork) {
        grassWorkTime = grassWorkTime + Global::detalTime * FInt(1000);
        if (grassWorkTime >= Global::GrassWorkTime) StartWork();
    }
}

void GrassModule::StartWork() {
    isWork = true;
    if (owner != nullptr) owner->WeaponStopOnGrass = true;
}

void GrassModule::Dead() {
    if (grass != nullptr && Hook() != nullptr) Hook()(grass, owner);
}

void GrassModule::SetDeadInGrassHook(DeadInGrassHook hook) {
    Hook() = hook;
}

void GrassModule::Hash(StateHasher& h) const {
    h.Label("grass");
    h.Add(grass != nullptr);
    h.Label("InGrass");
    h.Add(InGrass);
    h.Label("isWork");
    h.Add(isWork);
    h.Label("inGrassBattle");
    h.Add(inGrassBattle);
    h.Label("grassWorkTime");
    h.Add(grassWorkTime);
}

}  // namespace naval
