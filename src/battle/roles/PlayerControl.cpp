/*
 * Gives a role its movement: Init ties the control to the role and its body and builds the route
 * and the cell watcher, orders then set the move flags and ask for a path, and Logic shows the
 * role to the watcher through a small adapter. The body's path step reads the same flags, so an
 * order and the walk share one state. Init has to succeed before an order can search a path.
 */
#include "battle/roles/PlayerControl.h"

#include "battle/common/StateHasher.h"
#include "battle/roles/WarRole.h"
#include "battle/space/BodyBehaviour.h"
#include "platform/engine/GameObject.h"

namespace naval {

// ---- The role as a zone visitor ----------------------------------------------------------

WarRoleOwn PlayerControl::ZoneRole::GetOwn() const {
    return role_.m_Own;
}
Vector2d PlayerControl::ZoneRole::GetPoint2d() const {
    return role_.GetPoint2d();
}
int PlayerControl::ZoneRole::GetMarchLineId() const {
    return role_.marchLineId;
}
RoleMarchPathCheck* PlayerControl::ZoneRole::GetMarchPathCheck() {
    return role_.GetMarchPathCheck();
}
int PlayerControl::ZoneRole::GetRoleIndex() const {
    return role_.GetRoleIndex();
}
bool PlayerControl::ZoneRole::bMarchPath() const {
    return role_.bMarchPath;
}
void PlayerControl::ZoneRole::SetMarthNextPos(Vector2d next) {
    role_.m_nNexePos = next;
}
void PlayerControl::ZoneRole::SetMarthNowID(const std::string& id) {
    role_.SetMarthNowID(id);
}

// ---- Set-up ----------------------------------------------------------------------------

bool PlayerControl::Init(WarRole* pWarRole, bool t) {
    if (pWarRole == nullptr) return false;
    m_pWarRole = pWarRole;
    // The adapter keeps a reference to the role, not a copy, so the role must outlive this
    // control.
    zoneRole_ = std::make_unique<ZoneRole>(*pWarRole);
    return CheckComponent(t);
}

void PlayerControl::StockZoneRoles(std::size_t count) {
    ZoneRole::Stock(count);
}

bool PlayerControl::CheckComponent(bool) {
    m_pPathL = std::make_unique<PathL>();
    m_pPlayPosDetection = std::make_unique<PlayPosDetection>();
    if (!InitObj()) return false;
    InitDetectionEvents();
    return true;
}

bool PlayerControl::InitObj() {
    if (m_pWarRole == nullptr) return false;
    GameObject* outUnit = m_pWarRole->gameObject();
    // A unit without a body still passes set-up, but SetTargetPosition then returns without
    // touching the order.
    m_pBody = outUnit != nullptr ? outUnit->GetComponent<BodyBehaviour>() : nullptr;
    if (m_pBody != nullptr) m_pBody->SetPlayerControl(this);
    return true;
}

GrassFountainHandlers& PlayerControl::ObjectHandlers() {
    static GrassFountainHandlers handlers;
    return handlers;
}

void PlayerControl::InitDetectionEvents() {
    m_pPlayPosDetection->ConnectRegistries();
    // Grass and fountains are battlefield objects above the roles: their handlers are installed.
    const GrassFountainHandlers& objects = ObjectHandlers();
    // The handlers are copied at this moment, so ones installed later reach only controls wired
    // after that.
    m_pPlayPosDetection->m_pEnterGrassFunc = objects.EnterGrass;
    m_pPlayPosDetection->m_pExitGrassFunc = objects.ExitGrass;
    m_pPlayPosDetection->m_pEnterFountainFunc = objects.EnterFountain;
    m_pPlayPosDetection->m_pInnerFountainFunc = objects.InnerFountain;
    m_pPlayPosDetection->m_pExitFountainFunc = objects.ExitFountain;
}

void PlayerControl::Logic() {
    if (m_pWarRole != nullptr && m_pPlayPosDetection) m_pPlayPosDetection->MovePosDetection(zoneRole_.get());
}

// ---- Moves -------------------------------------------------------------------------------

void PlayerControl::SetTargetPosition(Vector2d v2d) {
    if (!m_pPathL || m_pBody == nullptr) return;
    // Flags, route and target are set before the search because GetPath works on this control.
    // When it finds no path the move ends as if arrived: from (40, 30), an order to (40.9, 30)
    // lies within the arrival distance of 1 and leaves startMove_ false and btargetReached_ true.
    // The target keeps the refused point.
    Write(startMove_, true);
    Write(btargetReached_, false);
    m_pPathL->Clear();
    Write(m_targetPositionv2d, v2d);
    if (!PathL::GetPath(this, m_pBody->Position(), v2d)) {
        Write(startMove_, false);
        Write(btargetReached_, true);
        m_pPathL->Clear();
    }
}

// Marks the target as reached without calling OnTargetReachedFunction, so a listener hears nothing
// of a stop.
void PlayerControl::SetStopMove() {
    Write(startMove_, false);
    Write(btargetReached_, true);
    if (m_pPathL) m_pPathL->Clear();
}

// Raises the moving flag over an empty route and leaves the earlier target in place; no path is
// searched here.
void PlayerControl::SetStartMove() {
    Write(startMove_, true);
    Write(btargetReached_, false);
    if (m_pPathL) m_pPathL->Clear();
}

void PlayerControl::OnTargetReached() {
    // Calling an empty std::function throws, so an unset callback is skipped.
    if (OnTargetReachedFunction) OnTargetReachedFunction();
}

void PlayerControl::OnDistanceTooSmall() {
    if (OnDistanceTooSmallFunction) OnDistanceTooSmallFunction();
}

}  // namespace naval
