// The invisibility module.

#include "battle/actions/units/InvisibleModule.h"

#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/actions/units/UnitViewSeams.h"
#include "battle/actions/units/WallClockText.h"
#include "battle/common/StateHasher.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace naval {

InvisibleModule::InvisibleModule(Unit* unit) : owner(unit) {}

// The skill flag must be set before the refresh, which merges it with the grass flag. The role is
// told on every call, even a repeated one, whereas the refresh speaks only on a change.
void InvisibleModule::ProcessInvisible(bool invisible, int duration) {
    invisibleOnSkill = invisible;
    IUnitRole* role = owner != nullptr ? owner->WarRole() : nullptr;
    if (invisible)
        Debug::Log("当前单位进入技能隐身状态--" + WallClockText());
    else
        Debug::Log("当前单位取消技能隐身状态");
    ShowInvisible(invisible, duration);
    if (role != nullptr) role->InvisibleState(invisible);
    RefreshInvisibleState();
}

// No refresh runs here, so FinalInvisibleState keeps its old value although Invisible() is true at
// once.
void InvisibleModule::FountainInvisible() {
    invisibleOnSkill = true;
    invisibleOnGrass = true;
}

void InvisibleModule::ProcessGrassInvisible(bool invisible) {
    invisibleOnGrass = invisible;
    const IUnitRole* role = owner != nullptr ? owner->WarRole() : nullptr;
    const bool own = role != nullptr && UnitServices::Current().BSameWithPlaye(role->Own());
    // An own unit's layer is left alone on hiding, but switching off sets layer 0 for either side.
    // A unit without a role counts as not own, so it goes to layer 8.
    if (!own || !invisible)
        Unit::ChangeLayer(owner != nullptr ? owner->UScenode() : nullptr, invisible ? 8 : 0, false);
    RefreshInvisibleState();
}

void InvisibleModule::OnDead() {
    if (modelInvisible != nullptr) modelInvisible->Stop();
}

void InvisibleModule::RefreshInvisibleState() {
    const bool now = invisibleOnSkill ? true : invisibleOnGrass;
    // Either source is enough: with skill and grass both on, ending one leaves now true and
    // returns here, so the weapon tip waits until the second ends.
    if (now == FinalInvisibleState) return;
    IUnitRole* role = owner != nullptr ? owner->WarRole() : nullptr;
    if (role != nullptr) {
        role->InvisibleState(now);
        if (!now) role->ShowWeaponTip();
    }
    FinalInvisibleState = now;
}

void InvisibleModule::ShowInvisible(bool invisible, int duration) {
    // A failed search is not remembered: the lookup repeats on each call until a fade component is
    // found.
    if (modelInvisible == nullptr) {
        GameObject* go = owner != nullptr ? owner->UScenode() : nullptr;
        modelInvisible = go != nullptr ? go->GetComponentInChildren<ModelInvisible>(true) : nullptr;
    }
    if (modelInvisible == nullptr) {
        // Only a drawn model is expected to have its fade.
        const IUnitRole* role = owner != nullptr ? owner->WarRole() : nullptr;
        if (role == nullptr || role->Drawn()) Debug::LogError("当前模型无对应隐身设置");
        return;
    }
    // The team value is written only on hiding; showing again leaves it as it was.
    if (invisible) {
        const IUnitRole* role = owner->WarRole();
        const bool same = role != nullptr && UnitServices::Current().BSameWithPlaye(role->Own());
        modelInvisible->sameTeam = same ? 1.0f : 0.0f;
    }
    modelInvisible->ChangeStatus(invisible, duration);
}

}  // namespace naval
