/*
 * Keeps the list of role indices in step with each role's fountain status: entering records the
 * index and switches the status on, leaving undoes both.
 */
#include "battle/objects/vision/Fountain.h"

#include <algorithm>

#include "battle/common/StateHasher.h"
#include "battle/roles/WarRole.h"

namespace naval {

void Fountain::EnterFountain(WarRole* role) {
    if (role == nullptr) return;
    Revive(role->GetRoleIndex());
    role->SetFountainStatus(true);
}

void Fountain::InnerFountain(WarRole* role) {
    if (role == nullptr) return;
    role->EnterFountain();
    EnterFountain(role);
}

void Fountain::ExitFountain(WarRole* role) {
    if (role == nullptr) return;
    const auto at = std::find(m_EnterList.begin(), m_EnterList.end(), role->GetRoleIndex());
    if (at != m_EnterList.end()) m_EnterList.erase(at);
    role->SetFountainStatus(false);
}

bool Fountain::BInFountain(int32_t index) const {
    return std::find(m_EnterList.begin(), m_EnterList.end(), index) != m_EnterList.end();
}

// The check keeps entries unique, so entering again is harmless and ExitFountain has to erase one
// entry at most.
void Fountain::Revive(int32_t index) {
    if (!BInFountain(index)) m_EnterList.push_back(index);
}

void Fountain::Hash(StateHasher& h) const {
    h.Add(m_Id);
    h.Add(static_cast<int32_t>(m_Own));
    // Arrival order counts: 3 then 5 feeds the hash differently from 5 then 3.
    h.Add(static_cast<uint64_t>(m_EnterList.size()));
    for (const int32_t index : m_EnterList) h.Add(index);
}

}  // namespace naval
