// The unit's step, its battle state, movement and headings, the
// knock-up motion, and the view-side update.

#include <cmath>

#include "battle/actions/units/IUnitAI.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/common/BattleSession.h"
#include "battle/common/Global.h"
#include "battle/space/BodyBehaviour.h"
#include "battle/space/MapWalls.h"
#include "battle/space/TRoleMirror.h"
#include "battle/space/TRoleMirrorMgr.h"
#include "foundation/tables/UnitBase.h"
#include "math/MathUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"

namespace naval {

namespace {

// Both ids are played by InputMove, which compares them with the active action's id so that a held
// stick does not restart an action that is already running.
constexpr std::string_view kMove = "N0010";
constexpr std::string_view kIdle = "N0000";

bool IsZero(Vector2d v) {
    return v.x == FInt::Zero && v.y == FInt::Zero;
}

// The wall ray of Move2: 0.3 world units (the single-precision 0.3, converted).
const FInt kMove2Ray = FInt::FromFloat(0.3f);

}  // namespace

// ---- The step (in its fixed order) ------------------------------------------

void Unit::FixedUpdate(FInt deltaTime, IUnitAI* m_pUnitAI) {
    // Once onDead is set nothing below runs, not even the action machine. A unit that is merely
    // dead passes this line, because its death action still has to play.
    if (onDead) return;
    // The body moves before ReadPose below, so the position copied there is the one reached in
    // this step.
    BodyFindPathMove();
    if (onFloat) ProcessFloat(deltaTime);
    if (m_ActionStatus) m_ActionStatus->FixedUpdate(deltaTime);
    // The check comes after the action update, so a death during that update also ends the step
    // here. A dead unit's Position and Orientation are therefore no longer copied from its body.
    if (dead) return;
    FountainUpdate();
    UpdateForceTargetList();
    if (Bounding != nullptr) {
        FInt angle;
        Bounding->ReadPose(Position, angle);
        // The body angle is 0 along +y and 90 along +x, while Orientation counts counter-clockwise
        // from +x. A body angle of 30 gives an Orientation of 60.
        Orientation = FInt(90) - angle;
    }
    // Indices 0 to 9 spread the AI work over ten steps: index 3 thinks on steps 3, 13 and 23. A
    // negative index switches the AI off, and one of 10 or more would match no step.
    if (m_pUnitAI != nullptr && m_pUnitAIIndex >= 0 &&
        static_cast<uint32_t>(m_pUnitAIIndex) == BattleSession::Current().StepCount % 10u) {
        m_pUnitAI->Tick();
        FireTargetList = m_pUnitAI->GetFireTargetList();  // reuses the list's storage
    }
    // The peace time is kept in thousandths of the unit of deltaTime, the scale on which
    // OutBattleTime is compared.
    UpdateState(deltaTime * FInt(1000));
    FixedUpdateModules();
    ProcessFocusFire();
    ProcessJostle();
    ProcessGhost();
    ProcessDevourGhost();
}

void Unit::BodyFindPathMove() {
    if (Bounding == nullptr || dead || state == UnitState::Dead || Dizzy || !CanMove || !joyCanMove) return;
    Bounding->Move();
}

void Unit::UpdateForceTargetList() {
    // Walking from the end keeps the indices still to be visited valid after an erase, and the
    // test before the decrement makes an empty list fall straight through. The remaining targets
    // keep their order.
    for (size_t i = ForceTargetList.size(); i-- > 0;) {
        const Unit* u = ForceTargetList[i];
        if (u == nullptr || u->immuneHurt || u->dead)
            ForceTargetList.erase(ForceTargetList.begin() + static_cast<long>(i));
    }
}

void Unit::FixedUpdateModules() {
    if (Buff) Buff->FixedUpdate();
    if (Grass && Grass->InGrass) Grass->StayGrass();
}

// ---- Battle state -------------------------------------------------------------

void Unit::UpdateState(FInt dt) {
    // The state changes before the buffs and listeners are told, so a listener that calls
    // SetBattleState from OutBattle starts a new battle properly. peaceTime keeps its final value
    // until the next step clears it in the branch below.
    if (state == UnitState::Battle) {
        peaceTime = peaceTime + dt;
        if (peaceTime >= Global::OutBattleTime) {
            state = UnitState::Normal;
            OutBattleState();
        }
        return;
    }
    if (peaceTime != FInt::Zero) peaceTime = FInt::Zero;
}

// A repeated hit restarts the peace time without raising EnterBattle again. A dead unit has its
// peace time cleared but stays in the Dead state.
void Unit::SetBattleState() {
    peaceTime = FInt::Zero;
    if (state == UnitState::Battle || state == UnitState::Dead) return;
    state = UnitState::Battle;
    EnterBattleState();
}

void Unit::EnterBattleState() {
    if (Buff)
        Buff->ProcessCheckBuff(static_cast<int32_t>(BuffTriggerMainCondition::TriggerEnterBattleState),
                               nullptr);
    EnterBattle.Raise();
}

void Unit::OutBattleState() {
    if (Buff)
        Buff->ProcessCheckBuff(static_cast<int32_t>(BuffTriggerMainCondition::TriggerOutBattleState),
                               nullptr);
    OutBattle.Raise();
}

// ---- Movement ---------------------------------------------------------------

bool Unit::MoveBlocked() const {
    return dead || state == UnitState::Dead || Dizzy || !CanMove || !joyCanMove;
}

// The action and the motion are decided separately: an action of a higher level keeps playing, yet
// MoveEvent is still raised and Move still runs.
void Unit::InputMove(Vector2d trans, bool input) {
    if (MoveBlocked()) return;
    const TAction::Action* active = m_ActionStatus ? m_ActionStatus->ActiveAction() : nullptr;
    const std::string_view id = active != nullptr ? std::string_view(active->id) : std::string_view();
    const bool hasId = active != nullptr && !active->id.IsNull();
    if (input) {
        if ((!hasId || id != kMove) && m_ActionStatus && m_ActionStatus->CompareActionLevel(kMove))
            PlayAction(kMove);
        MoveEvent.Raise();
    } else {
        if ((!hasId || id != kIdle) && m_ActionStatus && m_ActionStatus->CompareActionLevel(kIdle))
            PlayAction(kIdle);
    }
    Move(trans, input);
}

void Unit::Move(Vector2d trans, bool input) {
    if (MoveBlocked() || IsZero(trans) || Bounding == nullptr) return;
    const AttributeInfo* attrib = CurrentAttrib();
    // A unit without attributes gets speed zero. In the hero test the converted speed equals the
    // final MoveSpeed divided by 75, so 300 would give 4.
    const FInt speed = Global::RangeConversion(
        attrib != nullptr ? attrib->GetFinalValue(AttributeTarget::MoveSpeed) : FInt::Zero);
    IUnitRole* role = m_pWarRole;
    if (input) {
        // Stick input drives just a hero that has a mirror; other roles take the body's position
        // and leave.
        if (role == nullptr || role->RoleType() != WarRoleType::Hero || role->RoleMirror() == nullptr) {
            Position = Bounding->Position();
            return;  // the velocity is not touched
        }
        const Vector2d p = TRoleMirrorMgr::GetInstance().GetWorldPosition(role->GetPoint2d());
        // Most steps are in open water, where no cast of either test can hit.
        const bool open = TRoleMirror::InOpenWater(p, trans);
        // The tests write their directions into locals from zero, and the fields take them once:
        // a unit that slides along the same wall frame after frame leaves its steady run as it was.
        Vector2d noInterF = Vector2d::zero(), interF = Vector2d::zero();
        const bool free = !open && TRoleMirror::NoIntersectionFunC(p, trans, noInterF);
        const bool blocked = !open && TRoleMirror::IntersectionFunC(p, trans, GetUnitRadiu(), interF);
        NoInterF = noInterF;
        InterF = interF;
        // A wall hit wins over the correction from the first test. InterF is not normalised, so
        // its length scales the slide, and a zero vector stops the unit.
        if (blocked) {
            Bounding->SetVelocity(InterF * speed);
        } else {
            // NoInterF bends the direction but normalising keeps the full speed: (0,1) plus (1,0)
            // gives about (0.71,0.71) times speed.
            const Vector2d d = free ? trans + NoInterF : trans;
            Bounding->SetVelocity(Vector2d::Normalize(d) * speed);
        }
    } else {
        // Without input the unit goes straight along trans, with no wall test and no need for a
        // role or a mirror.
        Bounding->SetVelocity(Vector2d::Normalize(trans) * speed);
    }
    // A zero velocity (a slide that another wall blocks) has no direction: the heading stays.
    if (!IsZero(Bounding->Velocity())) Bounding->SetRotation(Vector2d::Normalize(Bounding->Velocity()));
    // The body has already shifted when the velocity was set, so this copy shows the new position
    // before the next step.
    Position = Bounding->Position();
}

// The second argument is ignored: the drift is 0.5 along trans whatever speed is passed. When the
// ray hits, Position is left as it was; when no walls are loaded, the ray is skipped.
void Unit::Move2(Vector2d trans, FInt) {
    if (MoveBlocked() || IsZero(trans) || Bounding == nullptr) return;
    const Vector2d from = m_pWarRole != nullptr ? m_pWarRole->GetPoint2d() : Bounding->Position();
    const Vector2d p = TRoleMirrorMgr::GetInstance().GetWorldPosition(from);
    // The wall ray in fixed point over the map's wall polygons (deterministic on every client).
    if (const MapWalls* walls = TRoleMirrorMgr::GetInstance().Walls()) {
        if (walls->Raycast(p, trans, kMove2Ray, TRoleMirrorMgr::RaycastMapAndShallow2D)) {
            Bounding->SetVelocity(Vector2d::zero());
            return;
        }
    }
    Bounding->SetVelocityBase(Vector2d::Normalize(trans) * FInt::Half);
    Position = Bounding->Position();
}

// The radius feeds the slide test of both Move and Move_Show, so simulation and view keep the same
// distance from walls. Quality 2 gives 1.5, quality 3 gives 2, and anything else, including
// missing base data, gives 1.
FInt Unit::GetUnitRadiu() const {
    if (UnitBaseData == nullptr) return FInt::One;
    switch (UnitBaseData->Quality) {
        case 2:
            return FInt(3) / FInt(2);
        case 3:
            return FInt(2);
        default:
            return FInt::One;
    }
}

// ---- Headings ---------------------------------------------------------------

void Unit::SetOrientation(FInt orient) {
    if (MoveBlocked()) return;
    Orientation = FInt(90) - orient;
    if (Bounding != nullptr) Bounding->SetAngle(orient);
}

// Unlike the angle overload, this one does not ask MoveBlocked, so a stunned or held unit can
// still be turned. The angle is read back from the body so that both agree.
void Unit::SetOrientation(Vector2d dir) {
    if (Bounding == nullptr) return;
    Bounding->SetRotation(Vector2d::Normalize(dir));
    Orientation = FInt(90) - Bounding->Angle();
}

void Unit::SetOrientation_Show(FInt orient) {
    Orientation = FInt(90) - orient;
    // The sine and cosine are taken at whole degrees. For orient 30, d is 60, c is 0.5 and s about
    // 0.866, so the yaw below comes back as 30.
    const int d = (FInt(90) - orient).ToInt();
    const float c = MathUtility::GetCosValue(d).ToFloat();
    const float s = MathUtility::GetSinValue(d).ToFloat();
    if (GameObject* go = UScenode()) {
        const float yaw = std::atan2(c, s) * 57.29578f;
        go->transform()->SetLocalRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    }
}

void Unit::SetOrientation_Show(Vector2d dir) {
    GameObject* go = UScenode();
    // A zero direction would give atan2(0, 0), which is 0, and snap the model to face +y.
    if (go == nullptr || IsZero(dir)) return;
    const float yaw = std::atan2(dir.x.ToFloat(), dir.y.ToFloat()) * 57.29578f;
    go->transform()->SetLocalRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
}

// ---- Knock-up -----------------------------------------------------------------

void Unit::ProcessFloat(FInt deltaTime) {
    if (Bounding == nullptr) return;
    floatTime = floatTime + deltaTime;
    // The loss grows with the time in the air, not by a fixed amount per step. With a step of 1/30
    // and a gravity of 10, a start of 30 becomes 29.67, 29 and then 28.
    curFloatV = curFloatV - Global::GravitationalAcceleration * floatTime;
    const FInt h = FInt((curFloatV * deltaTime).ToFloat());
    FInt height = Bounding->OffsetY() + h;
    if (height > Global::MaxFloatHeight) height = Global::MaxFloatHeight;
    // Landing needs a height below zero; exactly zero keeps the unit floating. floatTime must be
    // cleared here, or the next knock-up would begin with the old time and fall too fast.
    if (height < FInt::Zero) {
        height = FInt::Zero;
        onFloat = false;
        floatTime = FInt::Zero;
        curFloatV = FInt::Zero;
    }
    Bounding->SetOffsetY(height);
}

// ---- View side ----------------------------------------------------------------

void Unit::Update(FInt deltaTime) {
    if (onDead) return;
    if (m_ActionStatus) m_ActionStatus->Update(deltaTime);
    // The name is asked for again on each update until the role returns one that is not empty.
    if (cachedAnimation.empty() && m_pWarRole != nullptr) cachedAnimation = m_pWarRole->GetAnimation();
    if (toPlayAnim) PlayAnimation(currentAction, currentAnimSpeed);
}

// Predicts the drawn position with the same wall tests as Move, but advances prePosition and
// leaves the body and Position alone. The model turns even when there is no role to move.
void Unit::Move_Show(Vector2d trans) {
    if (MoveBlocked() || IsZero(trans)) return;
    SetOrientation_Show(trans);
    IUnitRole* role = m_pWarRole;
    if (role == nullptr) return;
    if (role->RoleMirror() != nullptr) {
        const AttributeInfo* attrib = CurrentAttrib();
        const FInt speed = Global::RangeConversion(
            attrib != nullptr ? attrib->GetFinalValue(AttributeTarget::MoveSpeed) : FInt::Zero);
        NoInterF_Show = Vector2d::zero();
        // lastOffset is part of the drawn position, so the walls are tested where the player sees
        // the unit.
        const Vector2d p = TRoleMirrorMgr::GetInstance().GetWorldPosition(prePosition + lastOffset);
        const bool free = TRoleMirror::NoIntersectionFunC(p, trans, NoInterF_Show);
        InterF_Show = Vector2d::zero();
        if (TRoleMirror::IntersectionFunC(p, trans, GetUnitRadiu(), InterF_Show)) {
            prePosition = prePosition + InterF_Show * speed * Global::detalTime;
        } else {
            const Vector2d d = free ? trans + NoInterF_Show : trans;
            prePosition = prePosition + Vector2d::Normalize(d) * speed * Global::detalTime;
        }
    }
    if (GameObject* go = role->RoleObject()) {
        const Vector2d at = prePosition + lastOffset;
        // The map's y becomes the engine's z, and the object's own height is kept so that this
        // move does not flatten it.
        const float height = go->transform()->localPosition().y;
        go->transform()->SetLocalPosition({at.x.ToFloat(), height, at.y.ToFloat()});
    }
}

}  // namespace naval
