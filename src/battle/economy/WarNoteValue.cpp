/*
 * Books a hero kill on the roles and the camp totals, then reports it to the analytics and the
 * kill feed.
 */
#include "battle/economy/WarNoteValue.h"

#include "battle/common/StateHasher.h"
#include "battle/economy/EconomyHooks.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/MetrovaMgr.h"

namespace naval {

// Without a killer nothing is booked, not even the assists. A killer of neither team raises only
// its own counter.
void WarNoteValue::KillEvent(WarRole* killer, const std::vector<WarRole*>* assistList, WarRole* target) {
    if (killer == nullptr) return;
    ++killer->KillPlayerNumber;
    if (assistList != nullptr)
        for (WarRole* assist : *assistList)
            if (assist != nullptr) ++assist->AssistNumber;
    switch (killer->m_Own) {
        case WarRoleOwn::RedTeam:
            ++RedKillNummber;
            break;
        case WarRoleOwn::BlueTeam:
            ++BlueKillNumber;
            break;
        default:
            break;
    }
    // Tried again at each kill until the local role exists, then kept.
    if (SelfRoleIndex < 0) {
        if (const WarRole* self = WarRoleMgr::GetInstance().GetSelf()) SelfRoleIndex = self->GetRoleIndex();
    }
    if (SelfRoleIndex >= 0) {
        if (SelfRoleIndex == killer->GetRoleIndex()) MetrovaMgr::OnEvent(CustomEventE::Event_KillOneRole);
        if (target != nullptr && SelfRoleIndex == target->GetRoleIndex())
            MetrovaMgr::OnEvent(CustomEventE::Event_SelfDie);
    }
    // The hook is optional, and target may be null when it is called.
    if (EconomyHooks::Current().Kill_TipSignal) EconomyHooks::Current().Kill_TipSignal(killer, target);
}

// SelfRoleIndex is left out because it differs between clients, whose hashes would then disagree.
void WarNoteValue::Hash(StateHasher& h) const {
    h.Label("RedKillNummber");
    h.Add(RedKillNummber);
    h.Label("BlueKillNumber");
    h.Add(BlueKillNumber);
}

}  // namespace naval
