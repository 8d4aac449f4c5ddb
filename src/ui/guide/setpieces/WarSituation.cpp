/*
 * Marks the chosen opponents with an effect, remembers their role indices and, once started, polls
 * them on each Update until none is left, then reports the event id. The calls have an order:
 * ShowSignAndRecord fills TargetList, StartCheck names the event and lets Update begin, and
 * DestroySelf runs the callback. Both lists hold indices rather than pointers, so a role is looked
 * up afresh on each check.
 */
#include "ui/guide/setpieces/WarSituation.h"

#include <algorithm>

#include "battle/actions/units/Unit.h"
#include "battle/common/Global.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/view/effects/EffectMgr.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "ui/guide/GuideSeams.h"
#include "ui/guide/setpieces/SetPieceHandles.h"
#include "ui/guide/setpieces/SetPieceRoles.h"

namespace naval {

void WarSituation::Awake() {
    handle_ = SetPieceHandles<WarSituation>::Add(this);
    onAllGone = [](int eventId) { GuideEventOver(eventId); };
}

// EventID goes back to -1 here, so StartCheck has to come after ShowSignAndRecord, which calls
// this first.
void WarSituation::Init() {
    TargetList.clear();
    roleList.clear();
    bAlldie = false;
    EventID = -1;
}

void WarSituation::ShowSignAndRecord(int kind, int range) {
    Init();
    WarRoleMgr* roles = WarRoleMgr::CurrentInstance();
    if (roles == nullptr) return;
    roleList = roles->GetRoleList();
    WarRole* self = SetPieceRoles::Protagonist();
    if (self == nullptr) return;
    for (int32_t index : roleList) {
        WarRole* role = roles->GetWarRole(index);
        // Skips every role whose Own() equals the protagonist's, the protagonist included.
        if (role == nullptr || role->Own() == self->Own()) continue;
        if (kind == 0 && role->RoleType() != WarRoleType::Soldier) continue;
        if (kind == 1 && role->RoleType() != WarRoleType::Monster) continue;
        if (InRange(*self, *role, range)) ShowSign(role);
    }
}

bool WarSituation::InRange(const WarRole& own, const WarRole& target, int range) {
    const Vector2d d = own.GetPoint2d() - target.GetPoint2d();
    // The comparison is strict: a target exactly at the converted range is not tagged.
    return d.magnitude() < Global::RangeConversion(FInt(range));
}

void WarSituation::ShowSign(WarRole* role) {
    if (role == nullptr) return;
    const int id = role->RoleType() == WarRoleType::Monster ? kMonsterTagEffect : kEnemyTagEffect;
    const Vector3 s = role->GetObjScale();
    // A model without its foot point carries the tag at its own origin, on the waterline too.
    Transform* foot = role->GetGuaDian(ObjTiePoint::TiePoint_foot);
    if (foot == nullptr) foot = role->transform();
    if (GameObject* tag = EffectMgr::GetInstance().CreatEffect(foot, id, s.x, s.y, s.z)) {
        // The tag only marks the target for the wait; its look stays off.
        if (tag->activeInHierarchy()) {
            std::vector<MeshRenderer*> parts;
            tag->GetComponentsInChildren<MeshRenderer>(parts, true);
            for (MeshRenderer* r : parts) r->SetEnabled(false);
        }
    }
    bAlldie = false;
    TargetList.push_back(role->GetRoleIndex());
}

void WarSituation::CheckRoleList() {
    if (TargetList.empty()) {
        Debug::Log("目标全部死了~~~");
        bAlldie = true;
        return;
    }
    // A role that is no longer found or has no unit counts as gone; a dead one stays listed until
    // DeadEnd() holds too.
    TargetList.erase(std::remove_if(TargetList.begin(), TargetList.end(),
                                    [](int32_t index) {
                                        WarRole* r = SetPieceRoles::Find(index);
                                        const Unit* u = r != nullptr ? r->GetUnit() : nullptr;
                                        return u == nullptr || (u->Dead() && u->DeadEnd());
                                    }),
                     TargetList.end());
}

void WarSituation::StartCheck(int eventId) {
    EventID = eventId;
    bStartCheck = true;
}

void WarSituation::DestroySelf() {
    if (onAllGone) onAllGone(EventID);
}

// Emptying the list, noticing that it is empty and reporting take separate updates: if the last
// target goes in update 5, update 6 sets bAlldie and update 7 reports. With nothing tagged, the
// first update sets the flag and the second reports.
void WarSituation::Update() {
    if (!bStartCheck) return;
    if (!bAlldie) {
        CheckRoleList();
    } else {
        // Cleared before the callback runs, so a StartCheck made from inside it is kept.
        bStartCheck = false;
        DestroySelf();
    }
}

void WarSituation::OnDestroy() {
    SetPieceHandles<WarSituation>::Remove(handle_);
    TargetList.clear();
    roleList.clear();
}

}  // namespace naval
