#include "ui/guide/setpieces/FengQiang.h"

#include <string>

#include "battle/space/MirrorWallBody.h"
#include "battle/space/TRoleMirrorMgr.h"
#include "battle/view/effects/EffectMgr.h"
#include "foundation/tables/NoviceGuideItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "ui/guide/setpieces/SetPieceMap.h"

namespace naval {

namespace {

// The wall indexes of parameters 2 to 6 that are set and in range, in order.
std::vector<int> WallIndexes(const NoviceGuideItem& row) {
    std::vector<int> out;
    for (int n = 2; n <= 6; ++n) {
        if (row.GetParam(n).empty()) continue;
        const int k = row.GetParam<int>(n).value_or(-1);
        if (k >= 0 && k < FengQiang::kWalls) out.push_back(k);
    }
    return out;
}

// Moves a wall object's body (or, without one, only the object) to a mirror-space position.
void MoveWall(GameObject& wall, const Vector3d& local) {
    if (auto* body = wall.GetComponent<MirrorWallBody>())
        body->SetLocalPosition(local);
    else
        wall.transform()->SetLocalPosition({local.x.ToFloat(), local.y.ToFloat(), local.z.ToFloat()});
}

}  // namespace

void FengQiang::Init() {
    Engine* engine = Engine::Current();
    if (engine == nullptr || engine->sceneManager().activeSceneName() != "NoviceGuide") return;
    for (int i = 0; i < kWalls; ++i)
        FengQiangMirror[static_cast<std::size_t>(i)] =
            GameObject::FindIncludingInactive("FengQiang_" + std::to_string(i));
    bfind = true;
}

void FengQiang::ShowOrHideFengQiang(const NoviceGuideItem* row) {
    if (!bfind) Init();
    if (row == nullptr || row->GetParam(1).empty()) return;
    if (row->GetParam<int>(1).value_or(-1) == 1)
        ShowFengQiang(row);
    else
        HideFengQiang(row);
}

void FengQiang::ShowFengQiang(const NoviceGuideItem* row) {
    if (!bfind) Init();
    if (row == nullptr) return;
    for (int k : WallIndexes(*row)) {
        const auto i = static_cast<std::size_t>(k);
        const Vector3 p = SetPieceMap::Place(FengQiangPos[i]);
        GameObject* effect = EffectMgr::GetInstance().CreatEffect(p, Quaternion::Euler(FengQiangRotation[i]),
                                                                  kEffectId, 1.0f, 1.0f, 1.0f);
        // The blocking body stands in the mirror space at the wall's point on the sea plane
        // (x, z), in FInt like every wall the battle casts against.
        if (GameObject* wall = FengQiangMirror[i]) {
            const Vector2d point(FInt(p.x), FInt(p.z));
            MoveWall(*wall, TRoleMirrorMgr::GetInstance().GetlocalMirrorPosition(point));
        }
        if (effect == nullptr) continue;
        auto [it, added] = FengQiangDic.emplace(k, effect);
        // The wall already shows: the extra copy would stay for good, so it goes back.
        if (!added) EffectMgr::GetInstance().RemoveEffect(effect);
    }
}

void FengQiang::HideFengQiang(const NoviceGuideItem* row) {
    if (row == nullptr || !bfind) return;
    for (int k : WallIndexes(*row)) {
        if (auto it = FengQiangDic.find(k); it != FengQiangDic.end()) {
            EffectMgr& effects = EffectMgr::GetInstance();
            if (effects.Pool().Find(it->second) != nullptr) effects.RemoveEffect(it->second);
            FengQiangDic.erase(it);
        }
        // Out of the play area: 500 along the mirror space's x.
        if (GameObject* wall = FengQiangMirror[static_cast<std::size_t>(k)]) {
            Vector3d p;
            if (const auto* body = wall->GetComponent<MirrorWallBody>()) {
                p = body->LocalPosition();
            } else {
                const Vector3 at = wall->transform()->localPosition();
                p = Vector3d(FInt(at.x), FInt(at.y), FInt(at.z));
            }
            p.x = p.x + FInt(500);
            MoveWall(*wall, p);
        }
    }
}

void FengQiang::Release() {
    FengQiangDic.clear();
}

void FengQiang::NewRun() {
    FengQiangDic.clear();
    FengQiangMirror.fill(nullptr);
    bfind = false;
}

}  // namespace naval
