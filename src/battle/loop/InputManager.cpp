/*
 * Turns the joystick, the keys and the queued operations into one input record per logic step.
 * UpdateFunction notes the direction and the own position, builds the record from the direction,
 * the skill cast and at most one queued operation, hands it to the scene driver or the relay
 * client, and lets Reset free the used slots. PositionOffest later looks a noted position up by
 * index, so NoteDir and NoteVector3s must grow together. Nothing is collected before Init has run,
 * nor in a networked battle before all players are ready.
 */
#include "battle/loop/InputManager.h"

#include <cmath>

#include "battle/actions/units/Unit.h"
#include "battle/common/Global.h"
#include "battle/common/LockStepTools.h"
#include "battle/common/RoomInformation.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/Constant.h"
#include "foundation/DataUtil.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualJoystick.h"

namespace naval {

namespace {
// Integer division gives 22, not 22.5, so sixteen steps end at 352 degrees and the top of the
// circle gets a seventeenth code.
constexpr int kStep = 360 / InputManager::DirCount;

WarRole* OwnRole() {
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    return registry != nullptr ? registry->GetSelf() : nullptr;
}
}  // namespace

void InputManager::Awake() {
    if (instance_ == nullptr) instance_ = this;
}

void InputManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

// The half step centres the sectors on multiples of 22 and the cast cuts the fraction: 90 gives
// 101 / 22 + 1 = 5.59, so 5. Angles from 0 to 360 never give 0, which stays free for no direction.
uint8_t InputManager::DirCodeOfAngle(double angle) {
    return static_cast<uint8_t>(static_cast<int>((angle + kStep * 0.5) / kStep + 1.0));
}

void InputManager::Init() {
    skillParam = SkillParam{};
    OtherParam = SpecialParam{};
    pending_.clear();
    initialised_ = true;
    // A replay collects nothing.
    if (Global::WorkMode == EWorkMode::Replay && gameObject() != nullptr) gameObject()->SetActive(false);
}

void InputManager::SetSkillParam(int32_t skillIndex, int32_t param1, int32_t param2) {
    skillParam.SkillKeyIndex = static_cast<uint16_t>(skillIndex);
    skillParam.param1 = static_cast<int16_t>(param1);
    skillParam.param2 = static_cast<int16_t>(param2);
}

// Goes to the queue and not into OtherParam, which UpdateFunction fills from it one operation at a
// time.
void InputManager::SetOtherParam(int32_t specialenum, int32_t param1, int32_t param2) {
    QueueSpecialOperation(pending_, specialenum, param1, param2);
}

DirParam InputManager::SetDir() {
    // A touch with a centred stick counts as no touch, so the keys still work during it.
    const bool touch = joystick != nullptr && joystick->touching() &&
                       (joystick->axis().x != 0.0f || joystick->axis().y != 0.0f);
    if (touch) {
        const double angle = DataUtil::GetAngle(0.0f, 0.0f, joystick->axis().x, joystick->axis().y);
        currentAngle = angle;
        Dirbyte = DirCodeOfAngle(angle);
    } else {
        Dirbyte = 0;
        if (Constant::WarlevelId != 2) {
            const bool w = Input::GetKey(KeyCode::W), a = Input::GetKey(KeyCode::A);
            const bool s = Input::GetKey(KeyCode::S), d = Input::GetKey(KeyCode::D);
            // -1 stands for no key, because 0 is already the angle of D. Diagonals are tested
            // before single keys; of two opposite keys alone, W wins over S and A over D.
            double angle = -1.0;
            if (w && d)
                angle = 45.0;
            else if (w && a)
                angle = 135.0;
            else if (s && a)
                angle = 225.0;
            else if (s && d)
                angle = 315.0;
            else if (w)
                angle = 90.0;
            else if (a)
                angle = 180.0;
            else if (s)
                angle = 270.0;
            else if (d)
                angle = 0.0;
            if (angle >= 0.0) {
                currentAngle = angle;
                KeyStart = true;
                Dirbyte = DirCodeOfAngle(angle);
            } else {
                KeyStart = false;
            }
        }
    }
    // Only the code is cleared here; currentAngle keeps the angle just read.
    if (!joystickEnabled) Dirbyte = 0;
    DirParam p;
    p.Dir = Dirbyte;
    return p;
}

void InputManager::UpdateFunction() {
    SceneObjSprite* scene = SceneObjSprite::Instance();
    LockStepSDKManager* lockstep = LockStepSDKManager::Instance();
    const bool local = scene != nullptr && scene->NoServer;
    if (!initialised_) return;
    if (!local && (lockstep == nullptr || lockstep->status != eStatus::AllReady)) return;
    SendCount = 0;
    dirParam = SetDir();
    NoteDir.push_back(dirParam.Dir);
    ++sendInputCount;
    WarRole* own = OwnRole();
    if (own != nullptr) own->SetVelocity_Show(dirParam.Dir);
    const Unit* unit = own != nullptr ? own->GetUnit() : nullptr;
    // One position is noted per step, as in NoteDir. Without a living own unit a point of the team
    // fills the slot, so that later indexes stay in line.
    if (unit != nullptr && !unit->Dead()) {
        NoteVector3s.emplace_back(unit->prePosition.x, FInt::Zero, unit->prePosition.y);
    } else {
        const RoomPoints& points = WarAPI::Points();
        NoteVector3s.push_back(SceneObjSprite::playRolyOwn == WarRoleOwn::RedTeam ? points.ProtagonistPos
                                                                                  : points.ProtagonistPos2);
    }
    if (OtherParam.SpecialEnum == 0 && !pending_.empty()) {
        OtherParam = pending_.front();
        pending_.pop_front();
    }
    if (skillParam.SkillKeyIndex != 0) {
        skillParam.optType = static_cast<uint8_t>(LockStepTools::SkillNum);
        SendCount = 2;
    }
    if (OtherParam.SpecialEnum != 0) {
        OtherParam.optType = static_cast<uint8_t>(LockStepTools::OtherOptNum);
        SendCount = 2;
    }
    const IRoomInformation* room = LockStepTools::roomInformation();
    const auto seat = static_cast<uint8_t>(room != nullptr ? room->MyIndex() : 0);
    const LockStepTools::Records& records = LockStepTools::MyHandle(seat, dirParam, skillParam, OtherParam);
    if (local) {
        scene->AllPlayerHandleList.push_back(LockStepTools::RoadHandleClass(records));
    } else if (!Global::PauseAll) {
        lockstep->SendInput(records, SendCount);
        ++InputIndex;
    }
    // Must follow the building of the record: an operation left in OtherParam would be sent again
    // and would hold back the queue.
    Reset();
}

void InputManager::Reset() {
    if (skillParam.SkillKeyIndex != 0) skillParam = SkillParam{};
    if (OtherParam.SpecialEnum != 0) OtherParam = SpecialParam{};
}

void InputManager::PositionOffest(int32_t stepIndex) {
    WarRole* own = OwnRole();
    Unit* unit = own != nullptr ? own->GetUnit() : nullptr;
    if (stepIndex < 0 || static_cast<size_t>(stepIndex) >= NoteVector3s.size() || unit == nullptr ||
        unit->Dead())
        return;
    // The offset still missing is measured and a fifth of it added on each call: with now.x 10,
    // sent.x 5 and no offset yet, 5 is missing and lastOffset becomes 1; with the same positions
    // the next call finds 4 and makes it 1.8.
    const Vector2d now = own->GetPoint2d();
    const Vector3d& sent = NoteVector3s[static_cast<size_t>(stepIndex)];
    OffestVector3 =
        Vector3d(now.x - sent.x - unit->lastOffset.x, FInt::Zero, now.y - sent.z - unit->lastOffset.y);
    // View only: the unit's display offset covers a fifth of the way.
    const FInt weight = FInt::FromFloat(0.2f);
    unit->lastOffset = unit->lastOffset + Vector2d(OffestVector3.x, OffestVector3.z) * weight;
}

}  // namespace naval
