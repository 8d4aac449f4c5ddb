#include "battle/actions/units/UnitServices.h"

namespace naval {

namespace {
UnitServices*& Installed() {
    static UnitServices* services = nullptr;
    return services;
}
}  // namespace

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

UnitServices& UnitServices::Current() {
    static UnitServices neutral;
    return Installed() ? *Installed() : neutral;
}

void UnitServices::Install(UnitServices* services) {
    Installed() = services;
}

}  // namespace naval
