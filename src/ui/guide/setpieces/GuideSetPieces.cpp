/*
 * Connects the guide's set-piece interface to the walls, soldiers, path signs and battle watcher.
 * Register installs the one instance and a reset that runs as content of the NoviceGuide scene.
 * Signs and watchers are components that the guide holds as integer handles, with 0 meaning none
 * was made, and later calls look the handle up again.
 */
#include "ui/guide/setpieces/GuideSetPieces.h"

#include "app/AppScenes.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/actions/units/Unit.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/space/MirrorWallBody.h"
#include "platform/engine/GameObject.h"
#include "ui/guide/setpieces/FengQiang.h"
#include "ui/guide/setpieces/GuideCreatSoldie.h"
#include "ui/guide/setpieces/NoviceGuideSign.h"
#include "ui/guide/setpieces/SetPieceHandles.h"
#include "ui/guide/setpieces/SetPieceRoles.h"
#include "ui/guide/setpieces/WarSituation.h"

namespace naval {

GuideSetPieces& GuideSetPieces::Instance() {
    static GuideSetPieces pieces;
    return pieces;
}

void GuideSetPieces::NewRun() {
    FengQiang::Instance().NewRun();
}

void GuideSetPieces::Register() {
    // The tutorial scene's wall objects carry one.
    MirrorWallBody::RegisterType();
    AppScenes::AddSceneContent("NoviceGuide", [] { NewRun(); });
    GuideSeams::SetSetPieces(&Instance());
}

void GuideSetPieces::ShowOrHideFengQiang(const NoviceGuideItem& row) {
    FengQiang::Instance().ShowOrHideFengQiang(&row);
}

// Full reset, not just forgetting the shown walls: the wall objects are dropped too, so the next
// show looks them up again. Effects still showing are not handed back to the effect manager here.
void GuideSetPieces::ReleaseWalls() {
    FengQiang::Instance().NewRun();
}

void GuideSetPieces::CreatSoldie(const NoviceGuideItem& row) {
    GuideCreatSoldie::Instance().CreatSoldie(&row);
}

// The sign lives on the role's object. A handle comes back even if ShowTargetPos rejects the
// target index.
int GuideSetPieces::ShowPathSign(int roleIndex, int targetIndex, int eventId) {
    WarRole* role = SetPieceRoles::Find(roleIndex);
    GameObject* go = role != nullptr ? role->RoleObject() : nullptr;
    if (go == nullptr) return 0;
    auto* sign = go->AddComponent<NoviceGuideSign>();
    sign->ShowTargetPos(role, targetIndex, eventId);
    return sign->handle();
}

void GuideSetPieces::DestroyPathSign(int sign) {
    // A destroyed sign takes itself out of the handle table, so an old handle finds nothing and
    // the call does nothing.
    if (NoviceGuideSign* s = SetPieceHandles<NoviceGuideSign>::Find(sign)) Object::Destroy(s);
}

int GuideSetPieces::AddWarSituation() {
    SceneObjSprite* driver = SceneObjSprite::Instance();
    if (driver == nullptr) return 0;
    // The watcher sits on the battle driver's object, so without a driver there is nothing to
    // attach it to.
    return driver->gameObject()->AddComponent<WarSituation>()->handle();
}

bool GuideSetPieces::HasWarSituation(int watcher) const {
    return SetPieceHandles<WarSituation>::Find(watcher) != nullptr;
}

void GuideSetPieces::ShowSignAndRecord(int watcher, int kind, int range) {
    if (WarSituation* w = SetPieceHandles<WarSituation>::Find(watcher)) w->ShowSignAndRecord(kind, range);
}

void GuideSetPieces::StartCheck(int watcher, int eventId) {
    if (WarSituation* w = SetPieceHandles<WarSituation>::Find(watcher)) w->StartCheck(eventId);
}

void GuideSetPieces::DestroyWarSituation(int watcher) {
    if (WarSituation* w = SetPieceHandles<WarSituation>::Find(watcher)) Object::Destroy(w);
}

// Sets the flag on living bases of every camp. Bases created after the call are not covered, so it
// must be called again for them.
void GuideSetPieces::HoldBases(bool hold) {
    WarRoleMgr* roles = WarRoleMgr::CurrentInstance();
    if (roles == nullptr) return;
    for (int32_t index : roles->GetRoleList()) {
        WarRole* role = roles->GetWarRole(index);
        Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
        if (unit != nullptr && unit->SubType() == UnitSubType::Base && !unit->Dead()) unit->CannotDead = hold;
    }
}

}  // namespace naval
