#include "ui/guide/setpieces/NoviceGuideSign.h"

#include <algorithm>
#include <cmath>

#include "battle/actions/units/Unit.h"
#include "battle/roles/WarRole.h"
#include "battle/view/effects/EffectMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "ui/guide/GuideSeams.h"
#include "ui/guide/setpieces/SetPieceHandles.h"
#include "ui/guide/setpieces/SetPieceMap.h"
#include "ui/guide/setpieces/SetPieceRoles.h"

namespace naval {

void NoviceGuideSign::Awake() {
    handle_ = SetPieceHandles<NoviceGuideSign>::Add(this);
    onReached = [](int eventId) { GuideEventOver(eventId); };
}

void NoviceGuideSign::ShowTargetPos(WarRole* role, int goal, int eventId) {
    if (role == nullptr || goal < 0 || goal > kHeroGoal) return;
    Role = role->GetRoleIndex();
    EveneId = eventId;
    bmove = true;
    index = goal;
    looked_ = false;
    if (goal == kHeroGoal) {
        WarRole* hero = SetPieceRoles::FirstBlueHero();
        BHero = hero != nullptr ? hero->GetRoleIndex() : 0;
    } else {
        E_pos = SetPieceMap::Place(TargetPos[static_cast<std::size_t>(goal)]);
        TargetEffectObj = EffectMgr::GetInstance().CreatEffect(E_pos, Quaternion::Euler(0.0f, 0.0f, 1.0f),
                                                               kGoalEffect, 1.0f, 1.0f, 1.0f);
    }
}

void NoviceGuideSign::Update() {
    if (!bmove) return;
    WarRole* ship = SetPieceRoles::Find(Role);
    if (ship == nullptr) return;
    WarRole* hero = index == kHeroGoal ? SetPieceRoles::Find(BHero) : nullptr;
    if (hero != nullptr) {
        Clear(true);
        const Vector2d p = hero->GetPoint2d();
        E_pos = {p.x.ToFloat(), 0.0f, p.y.ToFloat()};
    }
    const Vector3 s = ship->GetRolePos();
    bool reached = false;
    if (index < kHeroGoal) {
        // The whole way since the last look: a ship that sails a few units a frame can cross the
        // goal between two looks.
        reached = Passes(looked_ ? lastLook_ : s, s, E_pos);
        looked_ = true;
        lastLook_ = s;
    } else {
        // A hero that was found and has gone (sunk, or its battle is over) counts as sunk.
        reached = BHero > 0 && (hero == nullptr || hero->GetUnit() == nullptr || hero->GetUnit()->Dead());
    }
    if (reached) {
        SetbOk(true);
        bmove = false;
        return;
    }
    if (index == kHeroGoal && hero == nullptr) return;
    DrawPath(s, E_pos);
}

bool NoviceGuideSign::Passes(Vector3 from, Vector3 to, Vector3 goal) {
    const float wx = to.x - from.x, wz = to.z - from.z;
    const float length2 = wx * wx + wz * wz;
    float t = 1.0f;
    if (length2 > 0.0f && length2 <= kLongestSail * kLongestSail)
        t = std::clamp(((goal.x - from.x) * wx + (goal.z - from.z) * wz) / length2, 0.0f, 1.0f);
    return std::hypot(from.x + t * wx - goal.x, from.z + t * wz - goal.z) <= kReach;
}

void NoviceGuideSign::DrawPath(Vector3 s, Vector3 e) {
    if (s == e) return;
    Clear(false);
    const Vector3 d{s.x - e.x, s.y - e.y, s.z - e.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const Vector3 dir{d.x / length, d.y / length, d.z / length};
    const int n = static_cast<int>(length / off);
    // Each arrow points to the goal: its local z along -dir on the sea plane.
    const float yaw = std::atan2(-dir.x, -dir.z) * 57.29578f;
    for (int i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) * off;
        const Vector3 at{e.x + dir.x * k, e.y + dir.y * k, e.z + dir.z * k};
        if (GameObject* arrow = EffectMgr::GetInstance().CreatEffect(at, Quaternion::Euler(0.0f, yaw, 0.0f),
                                                                     kArrowEffect, 1.0f, 1.0f, 1.0f))
            EffectObjList.push_back(arrow);
    }
}

void NoviceGuideSign::Clear(bool withGoal) {
    EffectMgr& effects = EffectMgr::GetInstance();
    // Only copies the manager still knows: a battle's end releases them all.
    auto give_back = [&effects](GameObject* obj) {
        if (obj != nullptr && effects.Pool().Find(obj) != nullptr) effects.RemoveEffect(obj);
    };
    if (withGoal) {
        give_back(TargetEffectObj);
        TargetEffectObj = nullptr;
    }
    for (GameObject* arrow : EffectObjList) give_back(arrow);
    EffectObjList.clear();
}

void NoviceGuideSign::SetbOk(bool v) {
    _bOk = v;
    if (!v) return;
    Clear(true);
    if (onReached) onReached(EveneId);
}

void NoviceGuideSign::OnDestroy() {
    SetPieceHandles<NoviceGuideSign>::Remove(handle_);
    // The effects belong to the battle's effect manager, which may already have let them go.
    EffectObjList.clear();
    TargetEffectObj = nullptr;
}

}  // namespace naval
