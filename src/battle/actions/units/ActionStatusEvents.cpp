// What firing a timeline event does, side actions, the action
// velocity and its push-back timer, script commands and action effects.

#include <array>
#include <cmath>
#include <set>
#include <string>

#include "battle/actions/units/ActionStatus.h"
#include "battle/actions/units/InputData.h"
#include "battle/actions/units/Unit.h"
#include "battle/space/BodyBehaviour.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplatePool.h"

namespace naval {

namespace {

// The detail record of an event when it is of the class its type pairs with; else null and an error line.
template <class T>
const T* Detail(const TAction::Event& e, const ActionStatus& status) {
    if (const T* r = dynamic_cast<const T*>(e.eventDetailData.get())) return r;
    const TAction::Action* a = status.ActiveAction();
    Debug::LogError("动作事件记录缺失或类型不符: unit " +
                    std::to_string(status.Self() != nullptr ? status.Self()->unitID.get() : 0) + ", action " +
                    (a != nullptr ? a->id.str() : std::string()) + ", event type " +
                    std::to_string(e.EventTypeInt()));
    return nullptr;
}

// The script commands of the action and buff records, all received by the role
// (OnExternalSkill(n): cast the n-th item skill; ShowSkillTip(skill): its aim tip;
// ShowTip(buff): that buff's description; PlayCheer(everyone): the cheer). The files
// can come from downloaded archives, so nothing else is sent to the unit's components.
constexpr std::array<std::string_view, 4> kScriptCommands = {"OnExternalSkill", "ShowSkillTip", "ShowTip",
                                                             "PlayCheer"};

}  // namespace

bool ActionStatus::IsAllowedScriptCommand(std::string_view method) {
    for (const std::string_view allowed : kScriptCommands)
        if (method == allowed) return true;
    return false;
}

// ---- Timeline dispatch ---------------------------------------------------------------

bool ActionStatus::TriggerEvent(const TAction::Event& e, FInt) {
    using ET = TAction::EventType;
    bool ok = true;
    switch (e.eventType) {
        case ET::PlayEffect:
            if (const auto* r = Detail<TAction::EventPlayEffect>(e, *this))
                PlayEffect(*r);
            else
                ok = false;
            break;
        case ET::StatusOn:
            if (const auto* r = Detail<TAction::EventStatusOn>(e, *this))
                SwitchStatus(r->statusName, true);
            else
                ok = false;
            break;
        case ET::StatusOff:
            if (const auto* r = Detail<TAction::EventStatusOff>(e, *this))
                SwitchStatus(r->statusName, false);
            else
                ok = false;
            break;
        case ET::SetVelocity:
            if (const auto* r = Detail<TAction::EventSetVelocity>(e, *this))
                SetVelocityEvent(*r);
            else
                ok = false;
            break;
        case ET::SetDirection:
            if (const auto* r = Detail<TAction::EventSetDirection>(e, *this))
                SetDirectionEvent(*r);
            else
                ok = false;
            break;
        case ET::ExeScript:
            if (const auto* r = Detail<TAction::EventExeScript>(e, *this))
                ExeScript(*r);
            else
                ok = false;
            break;
        case ET::ActionLevel:
            if (const auto* r = Detail<TAction::EventActionLevel>(e, *this))
                actionLevel = r->level;
            else
                ok = false;
            break;
        case ET::AttackDef: {
            const auto* r = Detail<TAction::EventAttackDef>(e, *this);
            ok = r != nullptr && r->attackDef != nullptr && CreateHitDefine(*r->attackDef);
            break;
        }
        case ET::OnDead:
            if (self != nullptr)
                self->OnDeadShowEnd();
            else
                ok = false;
            break;
        case ET::SetTweenOrientation:
            // Only its time text is read, as a decimal number; nothing follows from it.
            if (const auto* r = Detail<TAction::EventSetTweenOrientation>(e, *this)) {
                FInt t;
                if (!FInt::TryFromDecimal(r->mTime, t)) {
                    Debug::LogError("动作事件的时间不是数字: [" + r->mTime.str() + "]");
                    ok = false;
                }
            } else {
                ok = false;
            }
            break;
        default:
            // SetGravity, ClearTargets, HasCollision and the presentation types change
            // nothing the battle reads; FlashMove and AddBuff act only in side actions.
            break;
    }
    return ok;
}

void ActionStatus::SwitchStatus(const NullableString& statusName, bool on) {
    if (statusName.IsNull()) return;
    if (statusName == "canHurt") canHurt = on;
    // "IgnoreGravity", "CanMove", "CanRotate", "FaceTarget": accepted, nothing the battle reads.
}

void ActionStatus::SetVelocityEvent(const TAction::EventSetVelocity& record) {
    const FInt x = record.velocityX != 0 ? FInt(record.velocityX) / FInt(-100) : velocity->x;
    const FInt y = record.velocityY != 0 ? FInt(record.velocityY) / FInt(100) : FInt::One;
    velocity = Vector2d(x, y);
}

void ActionStatus::SetLashVelocity(FInt x, FInt, FInt z, int32_t time) {
    FInt mx = FInt::One;
    FInt mz = FInt::One;
    if (group != nullptr && group->lashModifier) {
        // Read as 32-bit floats and converted back, as the file's reader does.
        mx = FInt::FromFloat(group->lashModifier->X());
        mz = FInt::FromFloat(group->lashModifier->Z());
    }
    velocity = Vector2d(x * mx, z * mz);
    lashTime = FInt(time);
}

void ActionStatus::ProcessLash(FInt tickMs) {
    if (lashTime > FInt::Zero) {
        lashTime = lashTime - tickMs;
        if (lashTime <= FInt::Zero) velocity = Vector2d::zero();
    }
}

void ActionStatus::SetDirectionEvent(const TAction::EventSetDirection& record) {
    if (self == nullptr) return;
    FInt heading = FInt(record.angle);
    if (record.local) heading = self->Heading() + heading;
    self->SetOrientation(heading);
}

void ActionStatus::ExeScript(const TAction::EventExeScript& record) {
    const std::string_view cmd = record.scriptCmd;
    const size_t open = cmd.find('(');
    if (open == std::string_view::npos || open == 0 || open + 1 >= cmd.size()) {
        Debug::LogError("动作脚本命令格式错误，已跳过: [" + std::string(cmd) + "]");
        return;
    }
    const std::string_view method = cmd.substr(0, open);
    // The piece after the first "(" up to the next "(" (the text is split at every one).
    std::string_view piece = cmd.substr(open + 1);
    if (const size_t next = piece.find('('); next != std::string_view::npos) piece = piece.substr(0, next);
    if (piece.empty() || piece.back() != ')') {
        Debug::LogError("动作脚本命令格式错误，已跳过: [" + std::string(cmd) + "]");
        return;
    }
    if (!IsAllowedScriptCommand(method)) {
        Debug::LogError("动作脚本命令不在允许列表中，已跳过: [" + std::string(cmd) + "]");
        return;
    }
    GameObject* go = self != nullptr ? self->UScenode() : nullptr;
    if (go == nullptr) return;
    go->SendMessage(method, std::any(std::string(piece.substr(0, piece.size() - 1))));
}

// ---- Side actions -----------------------------------------------------------------------

void ActionStatus::ProcessInfluence(const TAction::Action& action, const InputData* input) {
    for (const auto& e : action.events)
        if (e) TriggerEvent(*e, input);
    for (const auto& def : action.attackDefs)
        if (def) CreateHitDefine(*def);
}

bool ActionStatus::TriggerEvent(const TAction::Event& e, const InputData* input) {
    if (e.eventType != TAction::EventType::FlashMove) return true;
    const auto* r = Detail<TAction::EventFlashMove>(e, *this);
    if (r == nullptr) return false;
    FlashMove(*r, input);
    return true;
}

void ActionStatus::FlashMove(const TAction::EventFlashMove& record, const InputData* input) {
    if (self == nullptr) return;
    // Without a skill input the heading stays and the move goes along it.
    // The aim is counter-clockwise from +x, the body angle from +z towards +x.
    if (input != nullptr) self->SetOrientation(FInt(90) - input->Angle);
    BodyBehaviour* body = self->Bounding;
    if (body == nullptr) return;
    body->SetPosition(body->Position() + body->Rotation() * FInt(record.distance / 1000));
}

// ---- Effects (view) -------------------------------------------------------------------

void ActionStatus::PlayEffect(const TAction::EventPlayEffect& record) {
    // One buffer for every lookup: effect events fire many times a second.
    static std::string path;
    path.assign("Effects/");
    path += std::string_view(record.effectName);
    GameObject* asset = record.effectName.IsNullOrEmpty() ? nullptr : CommonFunc::LoadResources(path);
    if (asset == nullptr) {
        // Once per effect name: an effect event fires every time its action plays, and a missing
        // asset would otherwise flood the log (a headless run has no effect assets at all).
        static std::set<std::string> reported;
        if (reported.insert(record.effectName.str()).second)
            Debug::LogError("特效资源未找到: [" + std::to_string(self != nullptr ? self->unitID.get() : 0) + "][" +
                            (_currentAction != nullptr ? _currentAction->id.str() : std::string()) + "][" +
                            record.effectName.str() + "]");
        return;
    }
    GameObject* unitObject = self != nullptr ? self->UScenode() : nullptr;
    const float height = unitObject != nullptr ? unitObject->transform()->position().y : 0.0f;
    const Vector3 base{self->SkillPos->x.ToFloat(), height, self->SkillPos->y.ToFloat()};
    const float a = self->SkillOrientation.get().ToFloat();
    const float rad = a * 0.017453292f;
    const float ox = static_cast<float>(record.offsetX) * 0.01f;
    const float oy = static_cast<float>(record.offsetY) * 0.01f;
    const float oz = static_cast<float>(record.offsetZ) * 0.01f;
    const Vector3 turned{ox * std::cos(rad) + oz * std::sin(rad), oy,
                         oz * std::cos(rad) - ox * std::sin(rad)};
    // Effects come and go many times a second: their copies are pooled, not rebuilt each time.
    TemplatePool* pool = TemplatePool::Current();
    if (pool == nullptr) return;
    const TemplatePool::Copy copy = pool->Take(asset, base + turned, Quaternion::Euler(0.0f, a, 0.0f));
    GameObject* instance = copy.object;
    if (instance == nullptr) return;
    if (record.bindMode == 0 && unitObject != nullptr)
        instance->transform()->SetParent(unitObject->transform(), true);
    instance->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (record.stopMode == 1) actionEffects.push_back(copy);
}

void ActionStatus::ClearActionEffects() {
    if (actionEffects.empty()) return;
    if (TemplatePool* pool = TemplatePool::Live())
        for (const TemplatePool::Copy& e : actionEffects) pool->End(e);
    actionEffects.clear();
}

}  // namespace naval
