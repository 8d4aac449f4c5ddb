#include "battle/roles/ai/UnitAI.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/units/InvisibleModule.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/common/Global.h"
#include "battle/common/LockStepTools.h"
#include "battle/common/StateHasher.h"
#include "battle/economy/ItemManagerForWarRole.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/roles/ai/GameAICommon.h"
#include "battle/space/BodyBehaviour.h"
#include "battle/space/GridType.h"
#include "battle/space/MapInfoMgr.h"
#include "math/MathUtility.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

// The caller's tag of the AI's draws (the draw itself ignores it).
constexpr int32_t kRandomTag = 120;
// The back-to-base skill, whose read any other cast would stop.
constexpr int32_t kBackBaseSkill = 8000;

const WarRole* RoleOf(const Unit* unit) {
    return unit != nullptr ? dynamic_cast<const WarRole*>(unit->WarRole()) : nullptr;
}

bool Contains(const std::vector<int32_t>& list, int32_t index) {
    return std::find(list.begin(), list.end(), index) != list.end();
}

int32_t FirePowerOf(const WarRole* role) {
    return role != nullptr && role->ItemManager ? role->ItemManager->FirePower : 0;
}

FInt MaxAttackRangeOf(const WarRole* role) {
    return role != nullptr ? role->MaxAttackRange() : FInt::Zero;
}

bool Alive(const WarRole* role) {
    return role != nullptr && role->GetUnit() != nullptr && !role->GetUnit()->Dead();
}

// Whole hit points, current or maximum.
int32_t WholeHp(const WarRole* role, bool max) {
    return WarAPI::GetAttribute(role, AttributeTarget::HP, max).ToInt();
}

// The whole current HP in hundredths of the whole maximum (scale 100 or 10000); 0 when the
// maximum is below 1, where the ratio has no meaning.
int64_t HpRatio(const WarRole* role, int64_t scale) {
    const int64_t max = WholeHp(role, true);
    if (max < 1) return 0;
    return static_cast<int64_t>(WholeHp(role, false)) * scale / max;
}

}  // namespace

int32_t AIHashIndex(const Unit* unit) {
    return unit != nullptr && unit->WarRole() != nullptr ? unit->WarRole()->GetRoleIndex() : 0;
}

UnitAI::UnitAI() = default;

UnitAI::~UnitAI() = default;

// ---- [Life cycle] -------------------------------------------------------------------

void UnitAI::Init(WarRole* role, std::string_view treeName) {
    behaviorTree = std::string(treeName);
    m_pWarRole = role;
    AiEnabled = true;
    if (behaviorTree.empty()) return;
    if (HasTree())
        ResetTree();
    else
        LoadBT();
}

bool UnitAI::LoadBT() {
    if (behaviorTree.empty()) return btloadResult;
    if (GetWorkspace() == nullptr)
        if (GameAICommon* common = GameAICommon::Instance()) BindWorkspace(&common->Workspace());
    const bool loaded = LoadTree(behaviorTree);
    if (!loaded) Debug::LogError("Behavior tree data load failed! " + behaviorTree);
    btloadResult = loaded;
    return loaded;
}

void UnitAI::Clear() {
    AiEnabled = false;
    curAimTarget = nullptr;
    SeekTargetList.clear();
    AimTargetList.clear();
}

void UnitAI::Tick() {
    if (!btloadResult || !AiEnabled || _status != Status::Running) return;
    _status = ExecTree();
}

// ---- [Targets] ----------------------------------------------------------------------

void UnitAI::SetForceTarget(Unit* target) {
    curAimTarget = target;
    AimTargetList.clear();
    AimTargetList.push_back(target);
}

void UnitAI::FindNewTarget() {
    UpdateTargetList();
    UpdateCurAimTarget();
}

void UnitAI::UpdateTargetList() {
    SeekTargetList.clear();
    AimTargetList.clear();
    if (m_pWarRole == nullptr) return;
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    if (registry == nullptr) return;
    for (const int32_t index : UnitServices::Current().GetNoSelfTeamList(m_pWarRole->m_Own)) {
        const WarRole* role = registry->GetWarRole(index);
        if (role == nullptr) continue;
        Unit* unit = role->GetUnit();
        if (!IsTargetCanFired(unit) || unit->MainType() == UnitMainType::Wild) continue;
        // Capture-point roles are never targets.
        if (role->m_otherType != WarRoleOtherType::OtherType_Ordinary) continue;
        if (!IsTargetInSeekTargetRange(unit)) continue;
        SeekTargetList.push_back(unit);
        if (IsTargetInMaxAttackRange(unit)) AimTargetList.push_back(unit);
    }
}

void UnitAI::UpdateCurAimTarget() {
    if (!AimTargetList.empty()) {
        curAimTarget = GetPriorityTarget(AimTargetList);
    } else if (!SeekTargetList.empty()) {
        // A target that is still in sight range stays, even when it left the attack test.
        if (std::find(SeekTargetList.begin(), SeekTargetList.end(), curAimTarget) == SeekTargetList.end())
            curAimTarget = GetPriorityTarget(SeekTargetList);
    } else {
        curAimTarget = nullptr;
    }
}

Unit* UnitAI::GetPriorityTarget(const std::vector<Unit*>& list) const {
    if (list.empty()) return nullptr;
    if (list.size() == 1) return list.front();
    FInt best = ChaseRange;
    Unit* answer = nullptr;
    for (Unit* u : list) {
        if (u == nullptr) continue;
        const FInt d = DistanceTo(u);
        if (d < best) {
            best = d;
            answer = u;
        }
    }
    return answer;
}

const std::vector<Unit*>& UnitAI::GetFireTargetList() {
    FireTargetList.clear();
    if (IsTargetInMaxAttackRange(curAimTarget)) FireTargetList.push_back(curAimTarget);
    return FireTargetList;
}

// ---- [Conditions] ---------------------------------------------------------------------

bool UnitAI::IsTargetCanFired(const Unit* target) {
    if (target == nullptr || !target->CanHurt()) return false;
    if (target->Invisible && target->Invisible->Invisible()) return false;
    return target->WarRole() != nullptr;
}

bool UnitAI::IsTargetCanFired() const {
    if (IsTargetCanFired(curAimTarget)) return true;
    const Unit* self = SelfUnit();
    const Unit* last = self != nullptr ? self->LastFireTarget : nullptr;
    if (last == nullptr || last == curAimTarget || !IsTargetCanFired(last)) return false;
    const FInt range = MaxAttackRange();
    return Vector2d::DistanceSquared(m_pWarRole->GetPoint2d(), last->WarRole()->GetPoint2d()) < range * range;
}

bool UnitAI::IsTargetInMaxAttackRange(const Unit* target) const {
    if (target == nullptr || SelfUnit() == nullptr) return false;
    // Eight tenths of the longest range, on the raw value (the division truncates toward zero).
    const FInt reach = FInt::FromRaw(MaxAttackRange().RawValue() / 10 * 8);
    return DistanceTo(target) < reach;
}

bool UnitAI::IsTargetInChaseRange(const Unit* target) const {
    return target != nullptr && SelfUnit() != nullptr && DistanceTo(target) < ChaseRange;
}

bool UnitAI::IsTargetInSeekTargetRange(const Unit* target) const {
    return target != nullptr && SelfUnit() != nullptr && DistanceTo(target) < SeekTargetRange;
}

bool UnitAI::IsTeamMemberInAssistRange(const Unit* unit) const {
    return unit != nullptr && SelfUnit() != nullptr && DistanceTo(unit) < AssistRange;
}

bool UnitAI::IsTargetInTeamSight(const Unit* target) const {
    if (target == nullptr || target->WarRole() == nullptr || m_pWarRole == nullptr) return false;
    return Contains(UnitServices::Current().GetNoSelfTeamList(m_pWarRole->m_Own),
                    target->WarRole()->GetRoleIndex());
}

bool UnitAI::IsInEnemySight() const {
    if (m_pWarRole == nullptr) return false;
    const WarRoleOwn own = m_pWarRole->m_Own;
    const WarRoleOwn other = own == WarRoleOwn::RedTeam ? WarRoleOwn::BlueTeam : WarRoleOwn::RedTeam;
    return Contains(UnitServices::Current().GetSightTeamList(other, own), m_pWarRole->GetRoleIndex());
}

bool UnitAI::IsInSafeArea() const {
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    if (m_pWarRole == nullptr || registry == nullptr) return false;
    const Vector2d at = m_pWarRole->GetPoint2d();
    for (const int32_t index : registry->GetArchitectureList()) {
        const WarRole* b = registry->GetWarRole(index);
        if (!Alive(b) || !b->SameOwn(m_pWarRole->m_Own)) continue;
        const FInt r = MaxAttackRangeOf(b);
        if (Vector2d::DistanceSquared(at, b->GetPoint2d()) < r * r) return true;
    }
    return false;
}

bool UnitAI::IsInDanger() const {
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    if (m_pWarRole == nullptr || registry == nullptr) return false;
    const Vector2d at = m_pWarRole->GetPoint2d();
    const FInt margin = Global::RangeConversion(FInt(300));
    for (const int32_t index : registry->GetArchitectureList()) {
        const WarRole* b = registry->GetWarRole(index);
        if (!Alive(b) || b->SameOwn(m_pWarRole->m_Own)) continue;
        const FInt r = MaxAttackRangeOf(b) + margin;
        if (Vector2d::DistanceSquared(at, b->GetPoint2d()) < r * r) return true;
    }
    return false;
}

bool UnitAI::IsBehindTeammate(const WarRole* other) const {
    const Unit* self = SelfUnit();
    const Unit* them = other != nullptr ? other->GetUnit() : nullptr;
    if (self == nullptr || them == nullptr || other->m_Own != m_pWarRole->m_Own) return false;
    if ((m_pWarRole->marchLineId + 1) / 2 != (other->marchLineId + 1) / 2) return false;
    if (m_pWarRole->m_Own == WarRoleOwn::BlueTeam) return self->Position.x > them->Position.x - FInt::One;
    return self->Position.x < them->Position.x + FInt::One;
}

bool UnitAI::IsInTeamGuard() const {
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    if (m_pWarRole == nullptr || registry == nullptr) return false;
    const std::vector<int32_t>& camp =
        m_pWarRole->m_Own == WarRoleOwn::RedTeam ? registry->GetRedRoleList() : registry->GetBlueRoleList();
    int32_t count = 0;
    for (const int32_t index : camp) {
        const WarRole* other = registry->GetWarRole(index);
        if (!Alive(other)) continue;
        // The role itself counts: a guard needs one more.
        if (IsBehindTeammate(other) && ++count > 1) return true;
    }
    return false;
}

int32_t UnitAI::GetNearestArchitectureStrength() const {
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    if (m_pWarRole == nullptr || registry == nullptr) return 0;
    const WarRole* b = registry->GetNearestArchitecture(m_pWarRole);
    if (b == nullptr) return 0;
    const bool own = b->SameOwn(m_pWarRole->m_Own);
    // Another side's building reaches 200 world units beyond its range.
    const FInt radius = own ? MaxAttackRangeOf(b) / FInt(2) : MaxAttackRangeOf(b) + FInt(200);
    if (Vector2d::DistanceSquared(m_pWarRole->GetPoint2d(), b->GetPoint2d()) > radius * radius) return 0;
    // A building busy with soldiers has no strength to spare.
    int64_t soldierHp = 0;
    if (const Unit* bu = b->GetUnit()) {
        for (const Unit* t : bu->FireTargetList) {
            if (t == nullptr || t->MainType() != UnitMainType::Soldier) continue;
            soldierHp += WholeHp(RoleOf(t), false);
        }
    }
    if (soldierHp > 250) return 0;
    const int32_t power = FirePowerOf(b);
    return own ? power : -power;
}

bool UnitAI::IsAroundTeamStrongThanEnemy(int32_t range, int32_t rate) const {
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    if (m_pWarRole == nullptr || registry == nullptr) return false;
    // Sums of HP shares times fire powers overflow 32 bits with a few strong ships: 64 bits.
    int64_t own = GetNearestArchitectureStrength();
    int64_t enemy = 0;
    const FInt r = Global::RangeConversion(FInt(range));
    const FInt r2 = r * r;
    const Vector2d at = m_pWarRole->GetPoint2d();
    // Every counted role is weighed with the robot's own health share.
    const int64_t share = HpRatio(m_pWarRole, 100);
    const auto count = [&](const std::vector<int32_t>& list) {
        for (const int32_t index : list) {
            const WarRole* other = registry->GetWarRole(index);
            if (!Alive(other)) continue;
            if (!(Vector2d::DistanceSquared(other->GetPoint2d(), at) < r2)) continue;
            const int64_t value = share * FirePowerOf(other);
            if (other->SameOwn(m_pWarRole->m_Own))
                own += value;
            else
                enemy += value;
        }
    };
    count(registry->GetHeroList());
    count(registry->GetArchitectureList());
    return own * 100 >= enemy * static_cast<int64_t>(rate);
}

bool UnitAI::IsAtFront(int32_t distance) const {
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    return registry != nullptr && registry->IsAtTheFront(m_pWarRole, distance);
}

bool UnitAI::CanUseSkillItem(const SkillItem* skill, const WarRole* target) const {
    if (skill == nullptr || !skill->CanPressOnAI()) return false;
    // A skill on the own side needs no range.
    if (skill->SameCamp()) return true;
    FInt range = FInt::Zero;
    if (const std::vector<const AttributeInfo*>* sets = skill->Attrib();
        sets != nullptr && !sets->empty() && sets->front() != nullptr)
        range = Global::RangeConversion(sets->front()->GetFinalAttrib(AttributeTarget::ViewRadius));
    if (range <= FInt::Zero) range = MaxAttackRange();
    if (target == nullptr || m_pWarRole == nullptr) return false;
    return range * range > Vector2d::DistanceSquared(target->GetPoint2d(), m_pWarRole->GetPoint2d());
}

// ---- [Actions] --------------------------------------------------------------------------

void UnitAI::SetFindTargetRange(FInt range) {
    SeekTargetRange = Global::RangeConversion(range);
}

void UnitAI::SetChaseRange(FInt range) {
    ChaseRange = Global::RangeConversion(range);
}

void UnitAI::SetAssistRange(FInt range) {
    AssistRange = Global::RangeConversion(range);
}

void UnitAI::AimTarget() {
    OnTarget();
    // The unit fires from where it stands.
    if (m_pWarRole != nullptr) m_pWarRole->AddStopCmd();
}

void UnitAI::ChaseTarget() {
    if (curAimTarget == nullptr || m_pWarRole == nullptr) return;
    m_pWarRole->AddMoveCmd(curAimTarget->Position, false);
}

void UnitAI::Idle() {
    if (m_pWarRole != nullptr) m_pWarRole->AddRecoveryCmd(RouteLineId);
}

void UnitAI::FallBack() {
    if (m_pWarRole != nullptr) m_pWarRole->AddBackOffCmd(FInt(500), false);
}

void UnitAI::Roam() {
    if (m_pWarRole == nullptr) return;
    const Vector2d from = m_pWarRole->GetPoint2d();
    const MapInfoMgr& map = MapInfoMgr::GetInstance();
    FInt radius = FInt(5);
    Vector2d point = from;
    for (int i = 0; i < 5; ++i) {
        const int32_t angle = GenerateRandom(0, 360);
        point = from + Vector2d(MathUtility::GetSinValue(angle), MathUtility::GetCosValue(angle)) * radius;
        const GridType type = map.GetPointType(point);
        if (type != GridType::Null && type != GridType::NotWalk) break;
        radius = radius - FInt::One;
    }
    // After five refused tries the last point is taken anyway.
    m_pWarRole->AddMoveCmd(point, true);
}

void UnitAI::SetFixedRotation(bool fixed) {
    if (Unit* u = SelfUnit(); u != nullptr && u->Bounding != nullptr) u->Bounding->FixedRotation = fixed;
}

void UnitAI::EnterFountain() {
    IsEnterFountain = true;
    IsUsingBackBaseSkill = false;
}

int32_t UnitAI::GenerateRandom(int32_t min, int32_t max) {
    return LockStepTools::RandomNum_Int(min, max, kRandomTag);
}

int32_t UnitAI::SecondsToFrames(int32_t seconds) {
    return seconds * Global::FrameRate;
}

int32_t UnitAI::MillionSecondsToFrames(int32_t ms) {
    return ms * Global::FrameRate / 1000;
}

int32_t UnitAI::GetHpPercent() const {
    if (m_pWarRole == nullptr) return 0;
    return static_cast<int32_t>(HpRatio(m_pWarRole, 10000));
}

UnitAI::Status UnitAI::WaitForHpRecovery() const {
    return HpPercent < 10000 ? Status::Running : Status::Success;
}

UnitAI::Status UnitAI::WaitForMarchLine(int32_t distance) const {
    return IsAtFront(distance) ? Status::Running : Status::Success;
}

WarRole* UnitAI::GetNearestEnemyHero() const {
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    return registry != nullptr ? registry->GetNearestEnemyHero(m_pWarRole) : nullptr;
}

SkillItem* UnitAI::GetSkillItem(int32_t id) const {
    const SkillModule* skills = m_pWarRole != nullptr ? m_pWarRole->Skill() : nullptr;
    if (skills == nullptr || !Contains(skills->GetUnitSkillIds(), id)) return nullptr;
    SkillItem* item = skills->GetSkillItem(id);
    if (item == nullptr) return nullptr;
    const std::vector<const AttributeInfo*>* sets = item->Attrib();
    return sets != nullptr && !sets->empty() ? item : nullptr;
}

std::vector<SkillItem*> UnitAI::UsableSkillItems(const WarRole* target) const {
    std::vector<SkillItem*> usable;
    CollectUsableSkillItems(target, usable);
    return usable;
}

void UnitAI::CollectUsableSkillItems(const WarRole* target, std::vector<SkillItem*>& usable) const {
    usable.clear();
    const SkillModule* skills = m_pWarRole != nullptr ? m_pWarRole->Skill() : nullptr;
    if (skills == nullptr) return;
    // A robot on its way home casts nothing: a cast would end the read, and a skill on the own ship,
    // which needs no enemy in reach, would keep a wounded robot from ever getting home.
    if (const SkillItem* home = skills->GetSkillItem(kBackBaseSkill); home != nullptr && home->IsReleaseing())
        return;
    for (const int32_t id : skills->GetUnitSkillIds()) {
        SkillItem* item = skills->GetSkillItem(id);
        const std::vector<const AttributeInfo*>* sets = item != nullptr ? item->Attrib() : nullptr;
        // The walk ends at the first skill without attribute sets, the bag's skills unwalked.
        if (sets == nullptr || sets->empty()) return;
        if (CanUseSkillItem(item, target)) usable.push_back(item);
    }
    if (!usable.empty()) return;
    // Else the first of the skills the bag's items give, in bag order.
    if (const SkillTable* items = skills->SkillData(SkillSource::Item))
        for (const auto& [id, item] : *items) {
            const std::vector<const AttributeInfo*>* sets = item != nullptr ? item->Attrib() : nullptr;
            if (sets != nullptr && !sets->empty() && CanUseSkillItem(item, target)) {
                usable.push_back(item);
                break;
            }
        }
}

SkillItem* UnitAI::PickSkillItem(const WarRole* target) const {
    // The first in slot order, but not the skill of the last look while another one is usable: the
    // first slot, quick to cool, would else take every look while an enemy is close, and the
    // later ones would never be cast.
    std::vector<SkillItem*>& usable = usableScratch_;
    CollectUsableSkillItems(target, usable);
    for (SkillItem* item : usable)
        if (item->ID() != tempSkillItemId_) return item;
    return usable.empty() ? nullptr : usable.front();
}

void UnitAI::PickSkillAim() {
    WarRole* hero = GetNearestEnemyHero();
    SetNearestEnemyHero(hero);
    SkillItem* pick = PickSkillItem(hero);
    const SkillModule* skills = m_pWarRole != nullptr ? m_pWarRole->Skill() : nullptr;
    const bool shipSkill = pick != nullptr && skills != nullptr && Contains(skills->GetUnitSkillIds(), pick->ID());
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    if (!shipSkill && registry != nullptr && skills != nullptr) {
        // Heroes seldom meet, and a ship's skills that act on what they find (a taunt, a boarding, a chain
        // shot) would wait for one all battle: the nearest soldier or monster in reach takes them.
        FInt best = FInt::MaxValue;
        WarRole* nearest = nullptr;
        const Vector2d from = m_pWarRole->GetPoint2d();
        for (const auto& [index, other] : registry->Roles()) {
            const Unit* unit = other != nullptr ? other->GetUnit() : nullptr;
            if (unit == nullptr || unit->Dead() || other->m_Own == m_pWarRole->m_Own) continue;
            if (unit->MainType() != UnitMainType::Soldier && unit->MainType() != UnitMainType::Wild) continue;
            if (unit->Invisible && unit->Invisible->Invisible()) continue;
            const FInt d = Vector2d::DistanceSquared(other->GetPoint2d(), from);
            if (best > d) {
                best = d;
                nearest = other;
            }
        }
        SkillItem* first = nullptr;
        SkillItem* chosen = nullptr;
        if (nearest != nullptr && (skills->GetSkillItem(kBackBaseSkill) == nullptr ||
                                   !skills->GetSkillItem(kBackBaseSkill)->IsReleaseing()))
            for (const int32_t id : skills->GetUnitSkillIds()) {
                SkillItem* item = skills->GetSkillItem(id);
                const std::vector<const AttributeInfo*>* sets = item != nullptr ? item->Attrib() : nullptr;
                if (sets == nullptr || sets->empty()) break;
                if (item->SameCamp() || !CanUseSkillItem(item, nearest)) continue;
                if (first == nullptr) first = item;
                if (item->ID() != tempSkillItemId_) {
                    chosen = item;
                    break;
                }
            }
        if (chosen == nullptr) chosen = first;
        if (chosen != nullptr) {
            SetNearestEnemyHero(nearest);
            pick = chosen;
        }
    }
    SetTempSkillItem(pick);
}

int32_t UnitAI::AimAngle(Vector2d from, Vector2d to) {
    // Fixed point all the way: the angle picks the skill's bearing, which every peer must agree on.
    Vector2d d = to - from;
    if (d.x == FInt::Zero && d.y == FInt::Zero) return 0;
    // Doubling is exact and keeps the direction: a short offset is grown to a length whose square
    // keeps its fraction bits before it is normalised.
    while (FInt::Abs(d.x) < FInt::One && FInt::Abs(d.y) < FInt::One) d = Vector2d(d.x + d.x, d.y + d.y);
    const Vector2d n = Vector2d::Normalize(d);
    return MathUtility::GetAngle(n.x, n.y).ToInt();
}

void UnitAI::UseSkillItem(const SkillItem* skill, const WarRole* target) {
    if (skill == nullptr || m_pWarRole == nullptr) return;
    const int32_t angle = target != nullptr ? AimAngle(m_pWarRole->GetPoint2d(), target->GetPoint2d()) : 0;
    WarAPI::ReleaseSkill(m_pWarRole, skill->ID(), angle);
}

void UnitAI::TryBuyEquipment() {
    if (m_pWarRole != nullptr) m_pWarRole->TryBuyEquipment();
}

// ---- [Properties] -----------------------------------------------------------------------

WarRole* UnitAI::NearestEnemyHero() const {
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    return registry != nullptr && nearestEnemyHeroIndex_ != 0 ? registry->GetWarRole(nearestEnemyHeroIndex_)
                                                              : nullptr;
}

void UnitAI::SetNearestEnemyHero(const WarRole* role) {
    nearestEnemyHeroIndex_ = role != nullptr ? role->GetRoleIndex() : 0;
}

SkillItem* UnitAI::tempSkillItem() const {
    const SkillModule* skills = m_pWarRole != nullptr ? m_pWarRole->Skill() : nullptr;
    return skills != nullptr && tempSkillItemId_ != 0 ? skills->GetSkillItem(tempSkillItemId_) : nullptr;
}

void UnitAI::SetTempSkillItem(const SkillItem* skill) {
    tempSkillItemId_ = skill != nullptr ? skill->ID() : 0;
}

// ---- Helpers ----------------------------------------------------------------------------

Unit* UnitAI::SelfUnit() const {
    return m_pWarRole != nullptr ? m_pWarRole->GetUnit() : nullptr;
}

FInt UnitAI::MaxAttackRange() const {
    return MaxAttackRangeOf(m_pWarRole);
}

FInt UnitAI::DistanceTo(const Unit* other) const {
    const Unit* self = SelfUnit();
    if (self == nullptr || other == nullptr) return FInt::MaxValue;
    return Vector2d::Distance(self->Position, other->Position);
}

// ---- Hash -------------------------------------------------------------------------------

void UnitAI::Hash(StateHasher& h) const {
    // The run fits its kept copy (else it would be walked at every hash). The members lie in
    // declaration order, which offsetof measures on every compiler the battle builds with.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(UnitAI, btloadResult) + sizeof(btloadResult) - offsetof(UnitAI, SeekTargetRange) <= 56);
#pragma GCC diagnostic pop
    // The fields a frame seldom changes, as one kept hash over their runs of members.
    const auto fields = [this](StateHasher& f) {
        f.Label("AiEnabled");
        f.Add(AiEnabled);
        f.Label("HpPercent");
        f.Add(HpPercent);
        f.Label("IsEnterFountain");
        f.Add(IsEnterFountain);
        f.Label("IsUsingBackBaseSkill");
        f.Add(IsUsingBackBaseSkill);
        f.Label("nearestEnemyHeroIndex_");
        f.Add(nearestEnemyHeroIndex_);
        f.Label("RouteLineId");
        f.Add(RouteLineId);
        f.Label("tempSkillItemId_");
        f.Add(tempSkillItemId_);
        f.Label("tempValue");
        f.Add(tempValue);
        f.Label("tempValue2");
        f.Add(tempValue2);
        f.Label("btloadResult");
        f.Add(btloadResult);
        f.Label("SeekTargetRange");
        f.Add(SeekTargetRange);
        f.Label("ChaseRange");
        f.Add(ChaseRange);
        f.Label("AssistRange");
        f.Add(AssistRange);
        f.Label("_status");
        f.Add(static_cast<int32_t>(_status));
    };
    const uint64_t kept =
        steadyRun_.Get(h, keptRuns_, fields, MemberRunOf<&UnitAI::SeekTargetRange, &UnitAI::btloadResult>(*this));
    // A shared tree keeps its running state in the agent's block, which moves only on the
    // agent's own think frames: kept by a copy of the block.
    const std::vector<int64_t>* state = TreeStateBlock();
    // A shared tree's block is compared with its copy only after a write to it: the agent writes
    // it on its think frames alone, one in ten. A tree of its own is walked every time.
    const bool marked = state != nullptr;
    if (state == nullptr) {
        treeState_.clear();
        AppendTreeState(treeState_);
        state = &treeState_;
    }
    const auto tree = [state](StateHasher& f) {
        f.Label("treeState_");
        f.Add(static_cast<uint64_t>(state->size()));
        if (f.Tapped()) {
            for (const int64_t v : *state) f.Add(v);
        } else {
            StateHasher::Run run(f);
            for (const int64_t v : *state) run.Add(v);
        }
    };
    const bool unwritten = marked && keptTreeMarked_ && keptTreeWrites_ == TreeStateWrites();
    if (!unwritten) {
        if (!keptTreeValid_ || keptTree_ != *state) {
            keptTree_ = *state;
            StateHasher fresh;
            tree(fresh);
            keptTreeHash_ = fresh.Value();
            keptTreeValid_ = true;
        }
        keptTreeMarked_ = marked;
        keptTreeWrites_ = TreeStateWrites();
    }
    // Built only where they are walked: most walks find them empty.
    const auto lists = [this] {
        return std::array<const std::vector<Unit*>*, 3>{&AimTargetList, &SeekTargetList, &FireTargetList};
    };
    if (!h.Tapped()) {
        // The same values as below, in a register.
        StateHasher::Run run(h);
        run.Add(kept);
        StateHasher::TextValues(behaviorTree, [&run](uint64_t v) { run.Add(v); });
        // No aim and empty lists (most agents, hash after hash): four zeros, their terms kept for
        // the place they start at.
        if (curAimTarget == nullptr && AimTargetList.empty() && SeekTargetList.empty() &&
            FireTargetList.empty()) {
            run.AddZeros(aimZeros_);
        } else {
            run.Add(AIHashIndex(curAimTarget));
            for (const std::vector<Unit*>* list : lists()) {
                run.Add(static_cast<uint64_t>(list->size()));
                for (const Unit* u : *list) run.Add(AIHashIndex(u));
            }
        }
        run.Add(keptTreeHash_);
    } else {
        h.AddFolded(kept, fields);
        h.Label("behaviorTree");
        h.Add(std::string_view(behaviorTree));
        h.Label("curAimTarget");
        h.Add(AIHashIndex(curAimTarget));
        for (const std::vector<Unit*>* list : lists()) {
            h.Label(list == &AimTargetList    ? "AimTargetList"
                    : list == &SeekTargetList ? "SeekTargetList"
                                              : "FireTargetList");
            h.Add(static_cast<uint64_t>(list->size()));
            for (const Unit* u : *list) h.Add(AIHashIndex(u));
        }
        h.Label("treeState");
        h.AddFolded(keptTreeHash_, tree);
    }
    HashForm(h);
}

}  // namespace naval
