/*
 * Turns key presses into direct battle calls, looking the local role and the protagonist up afresh
 * in each update, so no role pointer is kept between updates. Actions that need a role are skipped
 * when it is absent. The camera flight goes through one callback shared by the whole process,
 * which stays empty until someone sets it. The geometry probe does its arithmetic in a static
 * function, and its component update only places transforms and logs.
 */
#include "battle/loop/DeveloperTools.h"

#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/attributes/buffs/BuffModule.h"
#include "battle/common/Global.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"

namespace naval {

namespace {

std::function<void(Vector3)>& CameraFly() {
    static std::function<void(Vector3)> fly;
    return fly;
}

// Folds a missing role, a role without a unit and a dead unit into null, so the caller has one
// case to handle.
Unit* LivingUnit(WarRole* role) {
    Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
    return unit != nullptr && !unit->Dead() ? unit : nullptr;
}

void AddBuff(Unit* unit, int32_t id) {
    if (unit != nullptr && unit->Buff) unit->Buff->AddBuff(id);
}

std::string Text(FInt v) {
    return std::to_string(v.ToFloat());
}

}  // namespace

void TestSp::SetCameraFly(std::function<void(Vector3)> fly) {
    CameraFly() = std::move(fly);
}

void TestSp::Update() {
    WarRole* self = WarRoleMgr::GetInstance().GetSelf();
    WarRole* protagonist = WarAPI::GetProtagonist();
    if (Input::GetKeyDown(KeyCode::Keypad7)) AddBuff(LivingUnit(self), 201802);
    if (Input::GetKeyDown(KeyCode::Keypad6) && self != nullptr && self->Attrib() != nullptr)
        self->Attrib()->UpdateHp(FInt(10), false, true);
    if (Input::GetKeyDown(KeyCode::Keypad5)) {
        Global::DefeatOwn = WarRoleOwn::BlueTeam;
        WarAPI::GameOver();
    }
    if (Input::GetKeyDown(KeyCode::Keypad4) && protagonist != nullptr)
        WarAPI::WarRoleAddExp(protagonist, 200);
    static constexpr std::array<std::pair<KeyCode, int>, 5> kShakes{{{KeyCode::Keypad1, 0},
                                                                     {KeyCode::Keypad2, 1},
                                                                     {KeyCode::Keypad3, 2},
                                                                     {KeyCode::Keypad8, 3},
                                                                     {KeyCode::Keypad9, 4}}};
    for (const auto& [key, kind] : kShakes)
        if (Input::GetKeyDown(key)) CommonFunc::CameraShake(kind);
    // Copied in both directions, so clearing Log also clears the static switch at the next update.
    AttribLog = Log;
    // From the initial 1 the first press gives 0 and flies to x = -90, the second gives 1 and x =
    // 90. Any value other than 1 becomes 1, which keeps the index inside endPos. The side flips
    // even when no flight is installed.
    if (Input::GetKeyDown(KeyCode::A)) {
        nowCamp = nowCamp == 1 ? 0 : 1;
        if (CameraFly()) CameraFly()(endPos[static_cast<size_t>(nowCamp)]);
    }
    if (Input::GetKeyDown(KeyCode::E) && protagonist != nullptr && protagonist->Skill() != nullptr)
        protagonist->Skill()->StopSkill(2005);
    if (addBuff && protagonist != nullptr) AddBuff(protagonist->GetUnit(), 1006);
}

// Projects the target onto the heading. Role (1,1), end (1,11) and target (-2,-3) give heading
// (0,1) and an offset of length 5, so cos is -0.8, along -4, foot (1,-3) and across 3. A negative
// along means the target lies behind; across is a length and does not tell the side.
LocalDis_T::Probe LocalDis_T::Measure(Vector2d role, Vector2d endPoint, Vector2d target) {
    Probe p;
    const Vector2d heading = (endPoint - role).normalized();
    const Vector2d toTarget = target - role;
    p.cos = Vector2d::Dot(heading, toTarget.normalized());
    p.along = toTarget.magnitude() * p.cos;
    p.foot = role + heading * p.along;
    p.across = (target - p.foot).magnitude();
    return p;
}

void LocalDis_T::Update() {
    const auto place = [](Transform* t, Vector2d p) {
        if (t != nullptr) t->SetPosition(Vector3(p.x.ToFloat(), 0, p.y.ToFloat()));
    };
    place(Role, RolePos);
    place(EndPoint, EndPointPos);
    place(Target, TargetPos);
    if (!Input::GetKeyDown(KeyCode::A)) return;
    const Probe p = Measure(RolePos, EndPointPos, TargetPos);
    Debug::LogError("向量夹角cos值=" + Text(p.cos));
    Debug::LogError("目标相对船只朝向方向距离=" + Text(p.along));
    place(TargetMapped, p.foot);
    Debug::LogError("目标垂直于船只朝向方向距离=" + Text(p.across));
}

}  // namespace naval
