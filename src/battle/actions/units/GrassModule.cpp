// The grass module.

#include "battle/actions/units/GrassModule.h"

#include <string>

#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/InvisibleModule.h"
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

bool GrassModule::EnterGrass(Grass* nowGrass) {
    // Buildings stand where they are built: one in a bush must keep firing, so it never hides.
    if (nowGrass == nullptr || owner == nullptr || owner->MainType() == UnitMainType::Architecture)
        return false;
    // A new patch starts its own wait: the unit is seen until it has kept still in it for a while.
    Leave();
    grass = nowGrass;
    InGrass = true;
    return true;
}

void GrassModule::ExitGrass() {
    Leave();
}

void GrassModule::Leave() {
    StopWork();
    grass = nullptr;
    InGrass = false;
    inGrassBattle = false;
    grassWorkTime = FInt::Zero;
}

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
            StopWork();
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
    if (owner == nullptr) return;
    isWork = true;
    owner->WeaponStopOnGrass = true;
    if (owner->Invisible) owner->Invisible->ProcessGrassInvisible(true);
}

void GrassModule::StopWork() {
    if (owner == nullptr) return;
    const bool hidden = isWork;
    isWork = false;
    owner->WeaponStopOnGrass = false;
    if (hidden && owner->Invisible) owner->Invisible->ProcessGrassInvisible(false);
}

void GrassModule::Dead() {
    if (grass != nullptr && Hook() != nullptr) Hook()(grass, owner);
    // A sunk ship is out of its patch: it comes back seen, wherever it revives.
    Leave();
}

void GrassModule::SetDeadInGrassHook(DeadInGrassHook hook) {
    Hook() = hook;
}

}  // namespace naval
