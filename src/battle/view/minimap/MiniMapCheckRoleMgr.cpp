/*
 * Posts minimap messages for team signals, role pins and limited pings, and removes icons by id.
 * The three AddSignal forms meet in the icon form, which applies the optional limiter and posts a
 * Create message; the minimap's observers do the drawing. The limiter is one flag shared by all
 * callers: a limited ping disarms it, and ReArm must be called regularly to arm it again.
 */
#include "battle/view/minimap/MiniMapCheckRoleMgr.h"

#include <memory>

#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/view/minimap/MiniMapController.h"
#include "battle/view/minimap/MiniMapMessageDispatcher.h"
#include "battle/view/minimap/MiniMapRoleTypeMgr.h"
#include "foundation/CommonFunc.h"
#include "foundation/Constant.h"

namespace naval {

namespace {

// Owns the single instance, so references from GetInstance are no longer valid after Clear.
std::unique_ptr<MiniMapCheckRoleMgr> g_instance;

}  // namespace

MiniMapCheckRoleMgr& MiniMapCheckRoleMgr::GetInstance() {
    if (!g_instance) g_instance = std::make_unique<MiniMapCheckRoleMgr>();
    return *g_instance;
}

MiniMapCheckRoleMgr* MiniMapCheckRoleMgr::CurrentInstance() {
    // Null before first use and after Clear; unlike GetInstance it does not create anything.
    return g_instance.get();
}

void MiniMapCheckRoleMgr::Clear() {
    g_instance.reset();
}

std::function<void(int32_t, int32_t)>& MiniMapCheckRoleMgr::SetRightUpSignal() {
    // Kept outside the instance, so a bound hook survives Clear and is still there for the next
    // instance.
    static std::function<void(int32_t, int32_t)> hook;
    return hook;
}

void MiniMapCheckRoleMgr::AddSignal(int32_t id, Vector3 position, MiniMapElementIconType type, bool blimit,
                                    bool bUI) {
    // Unlimited pings skip this block entirely: they are posted while the limiter is disarmed and
    // do not disarm it themselves.
    if (blimit) {
        if (!addSignal) return;
        addSignal = false;
        const int32_t now = CommonFunc::GetNowTime();
        m_nCurUerTime = now;
        m_nEndTime = now + Constant::MiniMapSignIntervalTime;
    }
    MiniMapMessageDispatcher::PostElementMessage(MiniMapElementStateType::Create, id, position, type, bUI);
}

void MiniMapCheckRoleMgr::ReArm() {
    // The end time itself counts as passed. Passing time alone does not arm the flag, so limited
    // pings stay blocked until this runs.
    if (CommonFunc::GetNowTime() >= m_nEndTime) addSignal = true;
}

void MiniMapCheckRoleMgr::AddSignal(int32_t signalType, int32_t playerId) {
    const WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    const WarRole* role = registry != nullptr ? registry->GetRole(playerId) : nullptr;
    if (role == nullptr || !WarAPI::BSameWithPlaye(role->m_Own)) return;
    AddSignal(MiniMapController::MakeId(), role->GetRolePos(), MiniMapElementIconType::Effect1, false, false);
    // The hook may be unbound, and calling an empty std::function would throw.
    if (SetRightUpSignal()) SetRightUpSignal()(signalType, playerId);
}

int32_t MiniMapCheckRoleMgr::AddSignal(int32_t roleIndex) {
    const WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    const WarRole* role = registry != nullptr ? registry->GetWarRole(roleIndex) : nullptr;
    if (role == nullptr) return kNoMiniMapElement;
    const int32_t id = MiniMapController::MakeId();
    MiniMapRoleTypeMgr& types = MiniMapRoleTypeMgr::GetInstance();
    // The id must be entered with its role before the icon type is asked for, since that lookup is
    // by id.
    types.Add(id, role->GetRoleId());
    types.AddRole(id, role);
    const MiniMapElementIconType type = types.GetIconTyoe(id, WarAPI::BSameWithPlaye(role->m_Own));
    AddSignal(id, role->GetRolePos(), type, false, false);
    return id;
}

void MiniMapCheckRoleMgr::SetDeleMiniIconSignlById(int32_t id) {
    const MiniMapController* controller = MiniMapController::Current();
    // Turns away negative ids, such as the one returned when a role was not found, and ids the
    // controller has no entry for, so no Destroy message goes out for them.
    if (id < 0 || controller == nullptr || !controller->Knows(id)) return;
    MiniMapMessageDispatcher::PostElementMessage(MiniMapElementStateType::Destroy, id,
                                                 controller->TypeOf(id));
}

}  // namespace naval
