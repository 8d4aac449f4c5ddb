// What a hit volume does to a unit it finds inside its shape: the hit count,
// the damage, the victim's heading, hit action and knock-back, the attacker's
// recoil and hit stop, the hit effect and the hit record.
//
// Everything that decides a hit is fixed point: the turned heading uses our
// own arc tangent, and the knock-back is turned into the victim's frame by its
// simulated heading (never the model's rotation), so no client's view can
// change a hit. The float round trips of the lash values are the file's own
// single-precision values, exact on every processor.

#include <set>
#include <string>

#include "battle/actions/hits/HitDefinition.h"
#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/skills/SkillProcess.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributePool.h"
#include "battle/common/BattleCensus.h"
#include "battle/space/BodyBehaviour.h"
#include "foundation/CommonFunc.h"
#include "math/MathUtility.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"

namespace naval {

namespace {

using TAction::HitDefnitionFramType;

const FInt kHundred = FInt(100);

// A component of a file vector as the file's single-precision value; zero for a missing vector.
FInt LashPart(const std::unique_ptr<Data::Vector3>& v, int axis) {
    if (!v) return FInt::Zero;
    return FInt::FromFloat(axis == 0 ? v->X() : (axis == 1 ? v->Y() : v->Z()));
}

const TAction::AttackDef::HitResultData& Result(const std::unique_ptr<TAction::AttackDef::HitResultData>& r) {
    static const TAction::AttackDef::HitResultData none;
    return r ? *r : none;
}

// Turns (x, z) about the vertical axis by the rotation whose forward is (s, c) = (sin, cos) of its yaw.
void Yaw(FInt& x, FInt& z, FInt s, FInt c) {
    const FInt nx = x * c + z * s;
    const FInt nz = z * c - x * s;
    x = nx;
    z = nz;
}

}  // namespace

// A skill's hit reached a unit: its cast found targets (the battle census).
void HitDefinition::NoteSkillHit(const Unit* self) const {
    if (skillId == 0 || self == nullptr || BattleCensus::Current() == nullptr) return;
    const IUnitRole* role = self->Owner != nullptr ? self->Owner->WarRole() : self->WarRole();
    const SkillModule* skills = role != nullptr ? role->Skill() : nullptr;
    SkillItem* item = skills != nullptr ? skills->GetSkillItem(skillId) : nullptr;
    if (item != nullptr && item->Process() != nullptr) item->Process()->NoteTargetsFound();
}

bool HitDefinition::ProcessHit(Unit* target) {
    if (target == nullptr || data == nullptr) return false;
    const UnitHandle key = UnitHandle::Of(target);
    if (data->passNum >= 1) {
        bool found = false;
        for (auto& [who, count] : hitedPassedMap) {
            if (who == key) {
                ++count;
                found = true;
                break;
            }
        }
        if (!found) hitedPassedMap.emplace_back(key, 1);
    }
    ++hitSucessCount;

    Unit* self = frameOwner_ != nullptr ? frameOwner_ : owner.Get();
    NoteSkillHit(self);
    Unit* ammunition = frameOwner_ != nullptr ? frameAmmunition_ : ammunitionOwner.Get();
    bool computed = true;
    if (battleData) {
        const AttributeInfo* current = target->CurrentAttrib();
        AttributeInfo* copy = current != nullptr ? AttributePool::Instance().GetAttrib(current) : nullptr;
        computed = battleData->Compute(target, copy, 4, std::nullopt) == BattleData::Result::Done;
    }
    if (self == nullptr) return false;
    Unit* hitter = self->Owner != nullptr ? self->Owner : (ammunition != nullptr ? ammunition : self);
    Hit(hitter, target);
    if (ammunition != nullptr && ammunition->GetActionStatus() != nullptr)
        ammunition->GetActionStatus()->SetStraightTime(data->attackerStraightTime, false);
    if (self->GetActionStatus() != nullptr)
        self->GetActionStatus()->SetStraightTime(data->attackerStraightTime, false);
    return computed;
}

void HitDefinition::Hit(Unit* self, Unit* target) {
    ActionStatus* ts = target->GetActionStatus();
    if (self == nullptr || ts == nullptr) return;
    self->OnHitTarget(target);
    if (!data->hitedEffect.IsNullOrEmpty()) CreatEffect(target);

    HitData hit;
    hit.From = self->UniqueID;
    hit.Target = target->UniqueID;
    hit.HitX = target->Position.x;
    hit.HitY = FInt::Zero;
    hit.HitZ = target->Position.y;
    // Read before the victim's hit reaction may change its action.
    const bool rotateOnHit = ts->RotateOnHit();
    const int32_t heightState = ts->HeightState();
    if (!rotateOnHit) {
        hit.HitDir = target->Heading();
    } else if (data->framType == HitDefnitionFramType::CylinderType) {
        // Facing the volume's centre: the body angle of (target - centre), turned half round.
        const Vector2d d = target->Position - nowPos;
        hit.HitDir = (FInt::Atan2(d.x, d.y) + FInt::Pi) * FInt::Rad2Deg;
        if (ShowLog(self)) Debug::Log("圆形区域击中目标转向设定");
    } else {
        hit.HitDir = self->Heading() + FInt(180);
        if (ShowLog(self)) Debug::Log("非圆形区域击中目标转向设定");
    }

    const bool ranged = data->isRemoteAttacks != 0;
    bool wallBlocked = !ranged && target->OnTouchWall();
    bool processLash = true;
    if (data->attackLevel < ts->ActionLevel()) {
        hit.HitAction = HitData::KeepAction;
        processLash = false;
        wallBlocked = !ranged;
    } else {
        // A hit that is no reaction (an unknown hit result) leaves the victim's action alone.
        hit.HitAction = HitData::KeepAction;
        if (ts->OnHit(*data, ranged)) {
            if (const TAction::Action* now = ts->ActiveAction()) hit.HitAction = now->actionCache;
        }
    }

    FInt lx = FInt::Zero;
    FInt lz = FInt::Zero;
    int32_t lashTime = 0;
    if (wallBlocked) {
        const auto& normal = Result(data->normalHit);
        lx = LashPart(normal.attackeeLash, 0) / kHundred;
        lz = LashPart(normal.attackeeLash, 2) / kHundred;
        lashTime = normal.attackeeTime;
    } else if (data->attackerTime != 0) {
        lx = LashPart(data->attackerLash, 0) / kHundred;
        lz = LashPart(data->attackerLash, 2) / kHundred;
        lashTime = data->attackerTime;
    }
    if (lashTime > 0 && self->GetActionStatus() != nullptr)
        self->GetActionStatus()->SetLashVelocity(lx, FInt::Zero, lz, lashTime);

    LashProcess(*data, hit, target, heightState, processLash, rotateOnHit);
    target->ProcessHurt(hit);
}

void HitDefinition::LashProcess(const TAction::AttackDef& attackDef, HitData& hitData, const Unit* target,
                                int32_t targetHeightStatus, bool processLash, bool rotateOnHit) const {
    const TAction::AttackDef::HitResultData* record = &Result(attackDef.normalHit);
    const TAction::AttackDef::HitResultData* height = nullptr;
    switch (targetHeightStatus) {
        case static_cast<int32_t>(TAction::HeightStatusFlag::HighAir):
            height = attackDef.highAirHit.get();
            break;
        case static_cast<int32_t>(TAction::HeightStatusFlag::LowAir):
            height = attackDef.lowAirHit.get();
            break;
        case static_cast<int32_t>(TAction::HeightStatusFlag::Ground):
            height = attackDef.groundHit.get();
            break;
        default:
            break;
    }
    if (height != nullptr && height->enabled) record = height;
    FInt x = LashPart(record->attackeeLash, 0);
    const FInt y = LashPart(record->attackeeLash, 1);
    FInt z = LashPart(record->attackeeLash, 2);
    if (processLash) {
        if (!rotateOnHit) {
            FInt s = FInt::Zero;
            FInt c = FInt::One;
            if (attackDef.framType == HitDefnitionFramType::CuboidType) {
                const int a = orientation.ToInt() + 180;
                s = MathUtility::GetSinValue(a);
                c = MathUtility::GetCosValue(a);
            } else {
                // Looking from the victim to the volume's centre.
                const Vector2d d = nowPos - target->Position;
                if (d.LengthSquared() != FInt::Zero) {
                    const Vector2d n = Vector2d::Normalize(d);
                    s = n.x;
                    c = n.y;
                }
            }
            Yaw(x, z, s, c);
            // Into the victim's own frame: the inverse of its simulated heading.
            FInt ts = FInt::Zero;
            FInt tc = FInt::One;
            if (target->Bounding != nullptr) {
                const Vector2d facing = target->Bounding->Rotation();
                ts = facing.x;
                tc = facing.y;
            } else {
                const int b = target->Heading().ToInt();
                ts = MathUtility::GetSinValue(b);
                tc = MathUtility::GetCosValue(b);
            }
            Yaw(x, z, -ts, tc);
        }
        hitData.LashX = x.ToInt();
        hitData.LashY = y.ToInt();
        hitData.LashZ = z.ToInt();
        hitData.LashTime = record->attackeeTime;
        hitData.FloatVelocity = record->attackeeFloatVelocity;
    }
    hitData.StraightTime = record->attackeeStraightTime;
}

void HitDefinition::CreatEffect(const Unit* target) const {
    static std::string path;
    path.assign("Effects/");
    path += std::string_view(data->hitedEffect);
    GameObject* asset = CommonFunc::LoadResources(path);
    if (asset == nullptr) {
        // Once per name: a missing asset would otherwise be reported at every hit.
        static std::set<std::string> reported;
        if (reported.insert(data->hitedEffect.str()).second)
            Debug::LogError("技能击中特效资源未找到: [" + data->hitedEffect.str() + "]");
        return;
    }
    const GameObject* model = target->UScenode();
    const float height = model != nullptr ? model->transform()->position().y : 0.0f;
    const Quaternion rotation = model != nullptr ? model->transform()->rotation() : Quaternion::identity();
    const Vector3 at{cacheTransform.Position.x.ToFloat(), height, cacheTransform.Position.y.ToFloat()};
    if (Template::Instantiate(asset, at, rotation) == nullptr)
        Debug::LogError("技能击中特效实例化失败: [" + data->hitedEffect.str() + "]");
}

}  // namespace naval
