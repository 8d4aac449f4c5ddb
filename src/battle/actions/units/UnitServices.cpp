/*
 * Answers the list queries with empty lists held in function statics, so the returned references
 * outlive the call, and passes both sound calls on to the current IBattleSounds.
 */
#include "battle/actions/units/UnitServices.h"

#include "battle/actions/units/IBattleSounds.h"

namespace naval {

UnitServices* UnitServices::installed_ = nullptr;

const std::vector<int32_t>& UnitServices::GetNoSelfTeamList(WarRoleOwn) const {
    static const std::vector<int32_t> none;
    return none;
}

const std::vector<int32_t>& UnitServices::GetSightTeamList(WarRoleOwn, WarRoleOwn) const {
    static const std::vector<int32_t> none;
    return none;
}

const std::vector<int32_t>& UnitServices::GetRoleList() const {
    static const std::vector<int32_t> none;
    return none;
}

void UnitServices::RoleDieTrigger(IUnitRole* role) {
    // A null role is dropped here, since the sounds take a reference.
    if (role != nullptr) IBattleSounds::Current().RoleDieTrigger(*role);
}

void UnitServices::PlaySoundEffect(int32_t index, bool onlySelf, IUnitRole* role) {
    IBattleSounds::Current().Effect(index, onlySelf, role);
}

UnitServices& UnitServices::Neutral() {
    // Made on first use, so Current() has an answer before anything is installed.
    static UnitServices neutral;
    return neutral;
}

void UnitServices::Install(UnitServices* services) {
    installed_ = services;
}

}  // namespace naval
