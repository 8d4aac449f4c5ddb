/*
 * Keeps, for one grass patch, a list per camp of the role indices standing in it. EnterGrass
 * appends a role, and ExitGrass or DeadInGrass takes it out through Remove. Both pick the list by
 * the role's camp at that moment, so a role must leave under the camp it entered with.
 */
#include "battle/objects/vision/Grass.h"

#include <algorithm>

#include "battle/actions/units/Unit.h"
#include "battle/common/StateHasher.h"
#include "battle/roles/WarRole.h"

namespace naval {

Grass::Grass(int32_t id) : m_Id(id) {
    for (const WarRoleOwn own : {WarRoleOwn::RedTeam, WarRoleOwn::BlueTeam, WarRoleOwn::Neutral})
        roleList[own].reserve(kRolesRoom);
}

void Grass::EnterGrass(WarRole* role) {
    Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
    // Tested before the list is touched, so a refused role leaves no entry and its later exit
    // finds nothing to erase.
    if (unit == nullptr || !unit->Grass || unit->State() == UnitState::Dead) return;
    roleList[role->m_Own].push_back(role->GetRoleIndex());
    unit->Grass->EnterGrass(this);
}

void Grass::ExitGrass(WarRole* role) {
    if (role == nullptr) return;
    if (Unit* unit = role->GetUnit(); unit != nullptr && unit->Grass) unit->Grass->ExitGrass();
    // Runs even when the unit or its grass module is gone, so that no index stays behind.
    Remove(role);
}

void Grass::DeadInGrass(WarRole* role) {
    if (role != nullptr) Remove(role);
}

void Grass::Remove(WarRole* role) {
    std::vector<int32_t>& list = roleList[role->m_Own];
    const auto at = std::find(list.begin(), list.end(), role->GetRoleIndex());
    // Erasing keeps the order of the others, which Hash feeds in as it stands; an index not listed
    // is ignored.
    if (at != list.end()) list.erase(at);
}

void Grass::PlantEye(int32_t eyeIndex, WarRoleOwn own) {
    bLogic = true;
    eyeList[own].push_back(eyeIndex);
}

void Grass::SeeEnemy(int32_t eyeIndex) {
    bLogic = true;
    m_EyesList.push_back(eyeIndex);
}

void Grass::Release() {
    m_listSelf.clear();
    m_listEnemy.clear();
    m_EyesList.clear();
}

const std::vector<int32_t>& Grass::RolesOf(WarRoleOwn own) const {
    // The caller gets a reference, so the empty answer must outlive the call.
    static const std::vector<int32_t> none;
    const auto it = roleList.find(own);
    return it != roleList.end() ? it->second : none;
}

void Grass::Hash(StateHasher& h) const {
    h.Add(m_Id);
    h.Add(bLogic);
    for (const auto& [own, list] : roleList) {
        // An entry made empty by an exit hashes like no entry.
        if (list.empty()) continue;
        h.Add(static_cast<int32_t>(own));
        h.Add(static_cast<uint64_t>(list.size()));
        for (const int32_t index : list) h.Add(index);
    }
    h.Add(static_cast<uint64_t>(m_EyesList.size()));
}

}  // namespace naval
