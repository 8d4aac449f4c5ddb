// The role's movement commands, lane state, forced targets and fountain and
// capture-point status.

#include "battle/actions/units/IUnitAI.h"
#include "battle/actions/units/Unit.h"
#include "battle/common/BattleCensus.h"
#include "battle/common/Global.h"
#include "battle/roles/IBattleEconomy.h"
#include "battle/roles/PlayerControl.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/space/BodyBehaviour.h"
#include "battle/space/MapInfoMgr.h"
#include "platform/engine/GameObject.h"

namespace naval {

namespace {
// The capture-point function that offers a ship change.
constexpr int32_t kOccupyFunctionChangeShip = 104;
}  // namespace

void WarRole::SetVelocity_Show(uint16_t dir) {
    // View only: the simulation's Force is written by ExecuteMove alone, so the preview of
    // this device never enters the battle's state.
    ForceShow = DirectionOf(dir);
    if (m_pUnit) m_pUnit->Move_Show(ForceShow);
}

// Turns the unit itself; SetOrientation_Trans turns only what is shown.
void WarRole::SetOrientation(FInt degrees) {
    if (m_pUnit) m_pUnit->SetOrientation(degrees);
}

void WarRole::SetOrientation_Trans(FInt degrees) {
    // A negative angle leaves the shown orientation as it is, so callers can pass one to mean no
    // change.
    if (degrees >= FInt::Zero && m_pUnit) m_pUnit->SetOrientation_Show(degrees);
}

Vector3 WarRole::GetRolePos() const {
    return transform() != nullptr ? transform()->position() : Vector3();
}

// Movement orders of this role end here: recovery and back-off only work out a target and pass it
// on. A dropped order leaves bMarchPath, the stored target and the repeat guard untouched.
void WarRole::AddMoveCmd(Vector2d target, bool bStopMarch) {
    if (!m_pPlayerControl) return;
    const MapInfoMgr& map = MapInfoMgr::GetInstance();
    // Start and target are compared as map points, not exact positions, so a target on the role's
    // own map point starts no path search.
    const Point a = map.GetPoint(GetPoint2d());
    const Point b = map.GetPoint(target);
    const int32_t now = Global::CombatTime;
    if (a == b) return;
    // Drops a repeat of the last accepted order. With that order at 5000, the same pair of points
    // is refused at 5999 and accepted at 6000. Refused repeats do not move lastMoveTime, so they
    // cannot stretch the window.
    if (a == lastMoveStartPoint && b == lastMoveEndPoint && now - lastMoveTime < 1000) return;
    bMarchPath = bStopMarch;
    m_pPlayerControl->SetTargetPosition(target);
    lastMoveStartPoint = a;
    lastMoveEndPoint = b;
    lastMoveTime = now;
    if (m_pUnit) m_pUnit->AStarPathMove();
}

void WarRole::AddStopCmd() {
    if (!m_pPlayerControl) return;
    m_pPlayerControl->SetStopMove();
    // The body gets zero velocity as well, so that it does not coast on with the last one it was
    // given.
    if (m_pUnit && m_pUnit->Bounding != nullptr) m_pUnit->Bounding->SetVelocity(Vector2d::zero());
}

// Picks where a role goes once it is free again: onward along its march path, or back to its
// remembered position.
void WarRole::AddRecoveryCmd(int32_t lineId) {
    if (!m_pPlayerControl) return;
    bMarchPath = false;
    // The remembered position survives only while the target is not reached and
    // bChangeDefaultTargetPos is set. Otherwise it becomes the present position, and AddMoveCmd
    // then drops the order because start and end are the same point.
    if (m_pPlayerControl->btargetReached()) {
        bChangeDefaultTargetPos = false;
        _DefaultTargetPos = GetPoint2d();
    } else if (!bChangeDefaultTargetPos) {
        _DefaultTargetPos = GetPoint2d();
    }
    Vector2d target;
    // Heroes follow the march path even without a march id. For other roles the text "NULL" counts
    // as no id, just like an empty one.
    if (m_type == WarRoleType::Hero || !(strMarchNowID.empty() || strMarchNowID == "NULL"))
        target = GetMarthNextPos(lineId);
    else
        target = _DefaultTargetPos;
    AddMoveCmd(target, false);
}

void WarRole::AddBackOffCmd(FInt distance, bool back) {
    const FInt d = Global::RangeConversion(distance);
    const Vector2d p = GetPoint2d();
    Vector2d target;
    if (back) {
        // Blue retreats towards larger x and every other camp towards smaller x, the reverse of
        // the directions in which their front lines advance.
        target = m_Own == WarRoleOwn::BlueTeam ? p + Vector2d(d, FInt::Zero) : p - Vector2d(d, FInt::Zero);
    } else {
        const MapInfoMgr& map = MapInfoMgr::GetInstance();
        const Vector2d n = map.GetNextMarchPathPos(this, false, -1);
        const Vector2d c = map.GetVector2dByPoint(map.GetPoint(p));
        // Starts from the role's map point and goes d along the direction to the next march
        // position. From (10, 0) towards (13, 4) with d = 10 the target is about (16, 8), which
        // may lie beyond that position.
        target = c + (n - c).normalized() * d;
    }
    AddMoveCmd(target, true);
}

std::function<void()>& WarRole::AnalyticsBackHome() {
    // One hook serves all roles. It is returned by reference so that it can be assigned, and it is
    // empty until then, which is why BackBase tests it before the call.
    static std::function<void()> hook;
    return hook;
}

// Moves the body, the unit's orientation and the visible object together; leaving one out would
// let the view and the simulation disagree. BasePos must be set beforehand.
void WarRole::BackBase() {
    if (!m_pUnit || m_pUnit->Bounding == nullptr) return;
    m_pUnit->Bounding->ResetTransformPosition(BasePos);
    m_pUnit->SetOrientation(BaseRot);
    if (transform() != nullptr)
        transform()->SetLocalPosition(Vector3(BasePos->x.ToFloat(), 0.0f, BasePos->y.ToFloat()));
    SetOrientation_Trans(BaseRot);
    // Counted for every role that arrives, AI roles included, unlike the hook below.
    BattleCensus::Note(CensusCount::BackBaseArrivals);
    // Every client runs every role's return: only this client's own player is its account's.
    if (!IsAI && this == WarAPI::Protagonist && AnalyticsBackHome()) AnalyticsBackHome()();
}

void WarRole::BackBaseInterrupt() {
    if (m_pUnitAI) m_pUnitAI->SetUsingBackBaseSkill(false);
}

void WarRole::NotWalkFunc(Vector2d oldPos) {
    if (m_pUnit && m_pUnit->Bounding != nullptr) m_pUnit->Bounding->SetPosition(oldPos);
}

Vector2d WarRole::GetMarthNextPos(int32_t lineId) {
    return MapInfoMgr::GetInstance().GetNextMarchPathPos(this, true, lineId);
}

// For a hero the target replaces the whole list, and null empties it. For other units the order
// goes to the AI, and null is ignored, so it cannot be used to clear a target there.
void WarRole::SetForceTarget(Unit* target) {
    if (m_pUnit && m_pUnit->MainType() == UnitMainType::Hero) {
        m_pUnit->ForceTargetList.clear();
        if (target != nullptr) m_pUnit->ForceTargetList.push_back(target);
        return;
    }
    if (m_pUnitAI && target != nullptr) m_pUnitAI->SetForceTarget(target);
}

// A hero takes the full list, empty included; any other unit gets only the first entry, and an
// empty list changes nothing.
void WarRole::SetForceTarget(const std::vector<Unit*>& targets) {
    if (m_pUnit && m_pUnit->MainType() == UnitMainType::Hero) {
        m_pUnit->ForceTargetList = targets;
        return;
    }
    if (!targets.empty()) SetAIForceTarget(targets.front());
}

void WarRole::SetAIForceTarget(Unit* target) {
    if (m_pUnitAI && target != nullptr) m_pUnitAI->SetForceTarget(target);
}

void WarRole::EnterFountain() {
    if (m_pUnitAI) m_pUnitAI->SetEnterFountain(true);
}

void WarRole::SetOccupyPointStatus(const std::vector<int32_t>& functionTypes, bool entered) {
    // Other function types leave the flag alone, so entering or leaving a point without the ship
    // change does not disturb it.
    for (const int32_t type : functionTypes)
        if (type == kOccupyFunctionChangeShip) bInOccupyPoint = entered;
}

void WarRole::TryBuyEquipment() {
    // No purchase is tried while the unit is in its battle state.
    if (!m_pUnit || m_pUnit->State() == UnitState::Battle) return;
    IBattleEconomy::Current().TryBuyEquipment(*this);
}

}  // namespace naval
