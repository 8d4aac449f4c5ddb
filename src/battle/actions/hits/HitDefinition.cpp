// A hit volume's life: creation, its frame (delay, expiry, placement, shape
// size, hit checks), its path and the candidates of a hit check.

#include "battle/actions/hits/HitDefinition.h"

#include <limits>
#include <string>

#include "battle/actions/hits/HitDefinitionManager.h"
#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/units/ISkillEffectsView.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributePool.h"
#include "battle/common/StateHasher.h"
#include "math/FSMath.h"
#include "math/MathUtility.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

using TAction::HitDefnitionFramType;

// Divisors for the integers of the action files: hundredths to units, milliseconds to seconds, and
// a size in hundredths times a factor in hundredths to units.
const FInt kHundred = FInt(100);
const FInt kThousand = FInt(1000);
const FInt kTenThousand = FInt(10000);

// A size of the shape tables: value x factor formed in integers (64 bits, so that no file value
// overflows) and divided as FInt.
FInt Size(int32_t value, int32_t factor) {
    // A value of 250 with factor 100 gives 25000, which becomes 2.5. A product beyond 32 bits is
    // held at the nearest limit, because the FInt is built from an int32_t.
    int64_t p = int64_t{value} * factor;
    if (p > std::numeric_limits<int32_t>::max()) p = std::numeric_limits<int32_t>::max();
    if (p < std::numeric_limits<int32_t>::min()) p = std::numeric_limits<int32_t>::min();
    return FInt(static_cast<int32_t>(p)) / kTenThousand;
}

Vector3d NodeOffset(const TAction::AttackDef::PathNode* node) {
    // A missing node counts as the anchor itself, with no offset.
    if (node == nullptr) return Vector3d();
    return Vector3d(FInt(node->x) / kHundred, FInt(node->y) / kHundred, FInt(node->z) / kHundred);
}

int32_t NodeRatio(const TAction::AttackDef::PathNode* node) {
    // Zero for a missing node, which Interplate takes as the end of the path when it comes after
    // the first node.
    return node != nullptr ? node->ratio : 0;
}

// A target needs a running action to be measured, since CheckHit reads the offset of its bounding
// box from there.
bool HasActiveAction(const Unit* u) {
    return u != nullptr && u->GetActionStatus() != nullptr && u->GetActionStatus()->ActiveAction() != nullptr;
}

std::string NameOf(const Unit* u) {
    return u->WarRole() != nullptr ? u->WarRole()->Name() : std::to_string(u->UnitID());
}

}  // namespace

// ---- [Life] -------------------------------------------------------------------------------

bool HitDefinition::Measurable(const TAction::AttackDef& data) {
    // The kind is compared as an integer, so a number that names no shape is refused. The shape
    // record must also be of that kind: UpdateAttackFram casts by kind and would otherwise leave
    // the sizes at zero.
    const int32_t kind = static_cast<int32_t>(data.framType);
    if (kind < 0 || kind > static_cast<int32_t>(HitDefnitionFramType::FanType)) return false;
    return data.attackType != nullptr && data.attackType->Type() == data.framType;
}

// Both refusals come before any field is written, so a refused volume is neither in use nor known
// to the manager. The attack record is kept by address and must outlive the volume. The life time,
// hit counters and passed targets are not set here, so a reused object needs Reset first.
bool HitDefinition::Init(const TAction::AttackDef& attack, Unit* ownerUnit, SkillItem* skillItem,
                         Unit* ammunitionUnit) {
    if (ownerUnit == nullptr) {
        Debug::LogError("攻击框没有释放者，已跳过: [" + attack.id.str() + "]");
        return false;
    }
    if (!Measurable(attack)) {
        Debug::LogWarning("攻击框无法测量（形状记录缺失或与形状类型不符），已跳过: unit " +
                          std::to_string(ownerUnit->UnitID()) + ", attack [" + attack.id.str() + "], shape " +
                          std::to_string(static_cast<int32_t>(attack.framType)));
        return false;
    }
    Used = true;
    data = &attack;
    owner = UnitHandle::Of(ownerUnit);
    ammunitionOwner = UnitHandle::Of(ammunitionUnit);
    skillId = skillItem != nullptr ? skillItem->ID() : 0;
    initPos = ownerUnit->SkillPos;
    orientation = ownerUnit->SkillOrientation;
    BuildBattleData(ownerUnit, ammunitionUnit, skillItem);
    HitDefinitionManager::Instance().Add(this);
    // InitPos reads the owner through this pointer. It is cleared again right after, as in
    // FixedUpdate, and between frames the volume refers to its units by handle only.
    frameOwner_ = ownerUnit;
    InitPos();
    frameOwner_ = nullptr;
    return true;
}

void HitDefinition::BuildBattleData(Unit* ownerUnit, Unit* ammunitionUnit, SkillItem* skillItem) {
    // Only a skill's volume carries a damage request; weapons deal their damage through projectiles.
    if (skillItem == nullptr) return;
    AttributePool& pool = AttributePool::Instance();
    BattleData& request = battleData.emplace();
    // A hit made through ammunition is credited to the ammunition unit and uses its attributes,
    // not those of the unit that fired it.
    request.Attacker = ammunitionUnit != nullptr ? ammunitionUnit : ownerUnit;
    if (const AttributeInfo* attackerSet = request.Attacker->CurrentAttrib())
        request.AttackerAttrib = pool.GetAttrib(attackerSet);
    request.Source = DamageSource::Skill;
    const std::vector<const AttributeInfo*>* stages = skillItem->Attrib();
    // A stage outside the skill's list, or one with a null entry, leaves SubAttrib unset while the
    // rest of the request is still filled in.
    const int32_t stage = skillItem->NowStage();
    if (stages != nullptr && stage >= 0 && static_cast<size_t>(stage) < stages->size() &&
        (*stages)[static_cast<size_t>(stage)] != nullptr)
        request.SubAttrib = pool.GetAttrib((*stages)[static_cast<size_t>(stage)]);
    request.SkillID = skillItem->ID();
    request.Stage = stage;
    request.SkillLevel = skillItem->Level();
}

// Only clears the fields. Telling the view and leaving the manager's list is the work of Expire.
void HitDefinition::Reset() {
    Used = false;
    data = nullptr;
    owner = {};
    ammunitionOwner = {};
    skillId = 0;
    initPos = Vector2d::zero();
    nowPos = Vector2d::zero();
    orientation = FInt::Zero;
    delayTime = FInt::Zero;
    lifeTime = FInt::Zero;
    cubeHitDefSize = Vector3d();
    cylinderSize = Vector2d::zero();
    ringSize = Vector3d();
    fanSize = Vector4d::zero;
    outofDate = false;
    hitSucessCount = 0;
    lastHitCount = 0;
    cacheTransform = Transform2d();
    hitedPassedMap.clear();
    battleData.reset();
    offsetY = 2.0f;
    frameOwner_ = nullptr;
    frameAmmunition_ = nullptr;
}

// Runs one step in a fixed order: delay, end conditions, placement and size, then the hit checks
// that fall due. The life time grows last, so the checks see the time at which the step began.
void HitDefinition::FixedUpdate(FInt deltaTime) {
    if (!Used || data == nullptr) return;
    // With a delay of 0.1 s and steps of 0.04 s, two frames only count down and the third goes
    // live. What is left of the delay is not taken off the life time, which starts at zero on that
    // frame.
    if (delayTime - deltaTime > FInt::Zero) {
        delayTime = delayTime - deltaTime;
        return;
    }
    // The handle is resolved anew each frame, because the owner may have gone since the last one.
    // Without an owner, its role or the role's object the volume ends.
    Unit* self = owner.Get();
    if (self == nullptr || self->WarRole() == nullptr || self->WarRole()->RoleObject() == nullptr) {
        Expire();
        return;
    }
    // The life time must exceed the duration, so a volume exactly at its duration still gets that
    // frame. A maxHitCount below 1 sets no limit, and a reached limit ends the volume only when
    // maxCountOuteDate is set.
    if (lifeTime > FInt(data->duration) / kThousand ||
        (data->maxHitCount >= 1 && hitSucessCount >= data->maxHitCount && data->maxCountOuteDate != 0) ||
        data->ownerActionChange != 0) {
        Expire();
        return;
    }
    frameOwner_ = self;
    frameAmmunition_ = ammunitionOwner.IsNull() ? nullptr : ammunitionOwner.Get();
    // The request credits the attacker as it is now (a handle that no longer resolves leaves it empty).
    if (battleData) battleData->Attacker = ammunitionOwner.IsNull() ? self : frameAmmunition_;

    // Scales the raw value by 1000 to get milliseconds; the unsigned multiplication wraps where a
    // signed one would be undefined on overflow.
    const FInt lifeMs =
        FInt::FromRaw(static_cast<int64_t>(static_cast<uint64_t>(lifeTime.RawValue()) * 1000u));
    // Percent of the duration, the unit of the path nodes' ratios: 0.25 s of 1000 ms gives 25.
    const FInt ratio = (lifeMs / FInt(data->duration)) * kHundred;
    // Place and size are brought up to date before the checks, because CheckHit measures with the
    // stored nowPos and shape sizes.
    UpdatePosition(ratio);
    UpdateAttackFram();

    // Checks are spread evenly from the start: a duration of 1000 with hitCount 4 puts them at 0,
    // 250, 500 and 750 ms. A hitCount of 0 never enters the loop, so the division below is not
    // reached.
    while (lastHitCount < data->hitCount) {
        const int64_t at = int64_t{lastHitCount} * data->duration / data->hitCount;
        const FInt t = FInt(static_cast<int32_t>(at)) / kThousand;
        // A check runs in the step whose end lies past its time: from 0.2 s with a step of 0.1 s,
        // the one at 0.25 s runs now and the one at 0.5 s waits. Several may run in one step when
        // they lie closer together than the step.
        if (t - deltaTime - lifeTime >= FInt::Zero) break;
        CheckHit(self);
        ++lastHitCount;
    }
    lifeTime = lifeTime + deltaTime;
    frameOwner_ = nullptr;
    frameAmmunition_ = nullptr;
}

void HitDefinition::Stop() {
    ISkillEffectsView::Current().HitVolumeEnded(*this);
}

// The view hears of the end while the volume still holds its data, and the manager lets go of it
// last. FixedUpdate returns right after this call and touches no field.
void HitDefinition::Expire() {
    outofDate = true;
    Used = false;
    Stop();
    HitDefinitionManager::Instance().Remove(this);
}

// ---- [Place] ------------------------------------------------------------------------------

void HitDefinition::InitPos() {
    UpdatePosition(FInt::Zero);
    delayTime = FInt(data->delay) / kThousand;
    // Without a path the volume stays on its anchor, where UpdatePosition has just put it.
    if (data->path.empty()) return;
    // Gives a cuboid its size already during the delay; the other shapes get theirs on the first
    // live frame.
    if (data->framType == HitDefnitionFramType::CuboidType) UpdateAttackFram();
    // Starts at the first node whatever ratio that node carries, where the interpolation at 0
    // could give another point.
    Vector3d pos = NodeOffset(data->path[0].get());
    RotatePos(pos);
    nowPos = initPos + Vector2d(pos.x, pos.z);
    cacheTransform.Position = nowPos;
}

void HitDefinition::UpdatePosition(FInt ratio) {
    const Unit* self = frameOwner_;
    // These volumes take the owner's position as their anchor anew on each update; the others keep
    // the skill position that Init stored.
    if (self != nullptr && (data->fllowReleaser != 0 || data->keepLocal != 0 ||
                            data->framType == HitDefnitionFramType::SomatoType))
        initPos = self->Position;
    Vector3d pos = Interplate(ratio);
    RotatePos(pos);
    // Only x and z of the path reach the flat position; the height of a node is dropped.
    nowPos = initPos + Vector2d(pos.x, pos.z);
    cacheTransform.Position = nowPos;
}

Vector3d HitDefinition::Interplate(FInt ratio) const {
    const auto& nodes = data->path;
    if (nodes.empty()) return Vector3d();
    if (nodes.size() == 1) return NodeOffset(nodes[0].get());
    // The whole percent picks the segment, while the blend below uses the full ratio. Between a
    // node at ratio 0 with x 0 and one at ratio 50 with x 200, a ratio of 25 gives amount 0.5 and
    // x 1.0.
    const int32_t whole = ratio.ToInt();
    for (size_t i = 1; i < nodes.size(); ++i) {
        const TAction::AttackDef::PathNode* from = nodes[i - 1].get();
        const TAction::AttackDef::PathNode* to = nodes[i].get();
        if (whole < NodeRatio(to)) {
            const FInt amount =
                (ratio - FInt(NodeRatio(from))) / (FInt(NodeRatio(to)) - FInt(NodeRatio(from)));
            const Vector3d a = NodeOffset(from);
            const Vector3d b = NodeOffset(to);
            return Vector3d(FSMath::Lerp(a.x, b.x, amount), FSMath::Lerp(a.y, b.y, amount),
                            FSMath::Lerp(a.z, b.z, amount));
        }
        // A ratio of 0 after the first node ends the path early: with ratios 0, 40, 0 the volume
        // stays at the second node from 40 percent on.
        if (NodeRatio(to) == 0) return NodeOffset(from);
    }
    // At or past the last node: the volume stays there (it does not jump back to its anchor).
    return NodeOffset(nodes.back().get());
}

void HitDefinition::RotatePos(Vector3d& pos) const {
    MathUtility::Rotate2d(pos.x, pos.z, orientation.ToInt());
}

// Fills only the size field of the volume's own shape. The order of the components matters, since
// CheckHit passes them on by position: a ring holds inner radius, height, outer radius, and a fan
// holds radius, height, start angle, end angle.
void HitDefinition::UpdateAttackFram() {
    const TAction::AttackFrame* frame = data->attackType.get();
    if (frame == nullptr) return;
    switch (data->framType) {
        case HitDefnitionFramType::CuboidType:
            if (const auto* c = dynamic_cast<const TAction::FrameCuboid*>(frame))
                cubeHitDefSize = Vector3d(Size(c->width, c->widthFactor), Size(c->height, c->heightFactor),
                                          Size(c->length, c->lengthFactor));
            break;
        case HitDefnitionFramType::CylinderType:
            if (const auto* c = dynamic_cast<const TAction::FrameCylinder*>(frame))
                cylinderSize =
                    Vector2d(Size(c->radius, c->mRadiusFactor), Size(c->mHeight, c->mHeightFactor));
            break;
        case HitDefnitionFramType::RingType:
            if (const auto* r = dynamic_cast<const TAction::FrameRing*>(frame))
                ringSize =
                    Vector3d(Size(r->innerRadius, r->innerRadiusFactor), Size(r->height, r->heightFactor),
                             Size(r->outerRadius, r->outerRadiusFactor));
            break;
        case HitDefnitionFramType::SomatoType:
            // This shape has no size of its own: it takes the bounding box of the owner's current
            // action, read again every frame.
            if (frameOwner_ != nullptr && frameOwner_->GetActionStatus() != nullptr)
                cubeHitDefSize = frameOwner_->GetActionStatus()->Bounding();
            break;
        case HitDefnitionFramType::FanType:
            // A fan's lengths are plain hundredths without a factor, and its angles are taken as
            // they stand.
            if (const auto* f = dynamic_cast<const TAction::FrameFan*>(frame))
                fanSize = Vector4d(FInt(f->radius) / kHundred, FInt(f->height) / kHundred,
                                   FInt(f->startAngle), FInt(f->EndAngle()));
            break;
    }
}

// ---- [Checks] -----------------------------------------------------------------------------

bool HitDefinition::ShowLog(const Unit* self) const {
    return self != nullptr && self->WarRole() != nullptr && self->WarRole()->ShowLog();
}

// Runs one scheduled check against the targets that the attack's race selects and returns how many
// were hit.
int32_t HitDefinition::CheckHit(Unit* self) {
    using TAction::RaceType;
    int32_t hits = 0;
    // A volume aimed at its owner skips CanHit, so neither CanHurt nor passNum restrains it; only
    // the shape test decides.
    if (data->race == RaceType::Self) {
        if (!HasActiveAction(self)) {
            Debug::LogWarning("攻击框的目标没有动作，已跳过: [" + NameOf(self) + "]");
            return 0;
        }
        if (CheckHit(self, self)) {
            if (ShowLog(self)) Debug::Log("当前击中自身");
            ++hits;
        }
        return hits;
    }
    if (data->race != RaceType::Enemy && data->race != RaceType::TeamMember) return 0;
    // Sets which outcome of the camp comparison passes below: true keeps units of other camps,
    // false keeps those of the owner's own camp.
    const bool enemies = data->race == RaceType::Enemy;
    const UnitServices& services = UnitServices::Current();
    const int32_t selfIndex = self->WarRole() != nullptr ? self->WarRole()->GetRoleIndex() : 0;
    const std::vector<int32_t>& roles = services.GetRoleList();
    // By index: a hit's consequences may change the registry's list.
    for (size_t i = 0; i < roles.size(); ++i) {
        const int32_t index = roles[i];
        // The owner is left out here, so a team volume never hits the unit that released it.
        if (index == selfIndex) continue;
        IUnitRole* role = services.GetWarRole(index);
        Unit* target = role != nullptr ? role->GetUnit() : nullptr;
        if (target == nullptr) continue;
        // Neutral units count as enemies of both sides.
        if ((target->Camp() != self->Camp()) != enemies) continue;
        if (!HasActiveAction(target)) {
            Debug::LogWarning("攻击框的目标没有动作，已跳过: [" + NameOf(target) + "]");
            continue;
        }
        if (!CanHit(self, target)) continue;
        if (CheckHit(self, target)) {
            if (ShowLog(self)) Debug::Log(enemies ? "当前击中敌人" : "当前击中友军");
            ++hits;
        }
    }
    return hits;
}

bool HitDefinition::CanHit(const Unit*, const Unit* target) const {
    // Buildings are never hit by these volumes, whatever their camp.
    if (target == nullptr || target->MainType() == UnitMainType::Architecture) return false;
    const ActionStatus* status = target->GetActionStatus();
    if (status == nullptr || !status->CanHurt()) return false;
    // Below 1 there is no limit per target. With passNum 2, a target whose recorded count is
    // already 2 is refused.
    if (data->passNum < 1) return true;
    return PassedCount(target) < data->passNum;
}

// Measures the volume against the target's bounding box and, on overlap, passes the target to
// ProcessHit.
bool HitDefinition::CheckHit(Unit*, Unit* target) {
    if (!HasActiveAction(target)) return false;
    const ActionStatus* status = target->GetActionStatus();
    const TAction::Action* active = status->ActiveAction();
    FInt ox = FInt(active->boundingOffsetX) / kHundred;
    FInt oz = FInt(active->boundingOffsetZ) / kHundred;
    const FInt heading = target->Heading();
    // The box offset belongs to the target's body, so it turns with the target's heading before it
    // is added to the position.
    MathUtility::Rotate2d(ox, oz, heading.ToInt());
    const Vector2d at = target->Position + Vector2d(ox, oz);
    const Vector3d& box = status->Bounding();
    bool inside = false;
    switch (data->framType) {
        case HitDefnitionFramType::CuboidType:
        case HitDefnitionFramType::SomatoType:
            inside = MathUtility::RectangleHitDefineCollision(nowPos, orientation, cubeHitDefSize, at,
                                                              heading, box);
            break;
        case HitDefnitionFramType::CylinderType:
            inside = MathUtility::CylinderHitDefineCollision(nowPos, orientation, cylinderSize.x,
                                                             cylinderSize.y, at, heading, box);
            break;
        case HitDefnitionFramType::RingType:
            inside = MathUtility::RingHitDefineCollision(nowPos, orientation, ringSize.x, ringSize.y,
                                                         ringSize.z, at, heading, box);
            break;
        case HitDefnitionFramType::FanType:
            inside = MathUtility::FanDefineCollision(nowPos, orientation, fanSize.x, fanSize.y, fanSize.z,
                                                     fanSize.w, at, heading, box);
            break;
    }
    if (!inside) return false;
    ProcessHit(target);
    return true;
}

// Searches the recorded targets by handle; a unit not recorded yet counts as 0.
int32_t HitDefinition::PassedCount(const Unit* target) const {
    const UnitHandle h = UnitHandle::Of(target);
    for (const auto& [who, count] : hitedPassedMap)
        if (who == h) return count;
    return 0;
}

// ---- Hash ---------------------------------------------------------------------------------

void HitDefinition::Hash(StateHasher& h) const {
    h.Add(Used);
    // The attack goes in by its id, because its address can differ from run to run.
    h.Add(data != nullptr ? std::string_view(data->id) : std::string_view("<none>"));
    h.Add(owner.roleIndex);
    h.Add(owner.serial);
    h.Add(ammunitionOwner.roleIndex);
    h.Add(ammunitionOwner.serial);
    h.Add(skillId);
    h.Add(initPos);
    h.Add(nowPos);
    h.Add(orientation);
    h.Add(delayTime);
    h.Add(lifeTime);
    for (const FInt v : {cubeHitDefSize.x, cubeHitDefSize.y, cubeHitDefSize.z, cylinderSize.x, cylinderSize.y,
                         ringSize.x, ringSize.y, ringSize.z, fanSize.x, fanSize.y, fanSize.z, fanSize.w})
        h.Add(v);
    h.Add(outofDate);
    h.Add(hitSucessCount);
    h.Add(lastHitCount);
    // The count goes in before the entries, so that lists of different length cannot blend into
    // the values that follow.
    h.Add(static_cast<uint64_t>(hitedPassedMap.size()));
    for (const auto& [who, count] : hitedPassedMap) {
        h.Add(who.roleIndex);
        h.Add(who.serial);
        h.Add(count);
    }
    // The flag tells a volume without a damage request from one that has it.
    h.Add(battleData.has_value());
    if (battleData) battleData->Hash(h);
}

}  // namespace naval
