/*
 * Gives a hero's agent its reactions to hits, its way home and its hunt for enemy heroes. A hit by
 * an enemy hero is written into the target sets of the side's buildings. The hunt and the choice
 * of a line both walk the same filtered list of seen enemy heroes; FindHuntTarget leaves its
 * result in HuntTargetIndex, which ChaseHuntTarget reads, so the search has to come first.
 */
#include "battle/roles/ai/PlayerAI.h"

#include <algorithm>

#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/attributes/buffs/BuffCheckInfo.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/space/MapInfoMgr.h"

namespace naval {

namespace {
// The back-to-base skill.
constexpr int32_t kBackBaseSkill = 8000;
}  // namespace

// The reference is to the agent's own list, refilled by the next call. Without a unit it is
// emptied, so no targets of an earlier call remain.
const std::vector<Unit*>& PlayerAI::GetFireTargetList() {
    const Unit* self = SelfUnit();
    if (self != nullptr)
        self->GetFireTargetList(FireTargetList);
    else
        FireTargetList.clear();
    return FireTargetList;
}

void PlayerAI::OnHurt(const BuffCheckInfo* info) {
    if (info != nullptr) NotifyNearTower(info->Attacker);
}

void PlayerAI::NotifyNearTower(Unit* attacker) {
    if (attacker == nullptr || attacker->WarRole() == nullptr || attacker->MainType() != UnitMainType::Hero)
        return;
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    if (registry == nullptr || m_pWarRole == nullptr) return;
    // Every building of the side, whatever its distance.
    for (const int32_t index : registry->GetArchitectureList()) {
        WarRole* building = registry->GetWarRole(index);
        Unit* unit = building != nullptr ? building->GetUnit() : nullptr;
        if (unit == nullptr || !building->SameOwn(m_pWarRole->m_Own)) continue;
        std::vector<Unit*>& set = unit->TowerTargetSet;
        // An attacker is entered once however often it hits, and the order of first hits is kept.
        // Nothing here takes it out again.
        if (std::find(set.begin(), set.end(), attacker) == set.end()) set.push_back(attacker);
    }
}

// The flag is set whatever comes of the cast, whose result is not looked at. EnterFountain clears
// it on arrival, and WaitForBackBase waits on it.
void PlayerAI::UseBackBaseSkill() {
    if (m_pWarRole == nullptr) return;
    m_pWarRole->AddStopCmd();
    WarAPI::ReleaseSkill(m_pWarRole, kBackBaseSkill, 0);
    IsUsingBackBaseSkill = true;
}

// Success has two meanings: the flag is down, or the enemy sees the hero and waiting is pointless.
// A caller that needs to know which must test the flag itself.
UnitAI::Status PlayerAI::WaitForBackBase() const {
    return IsInEnemySight() || !IsUsingBackBaseSkill ? Status::Success : Status::Running;
}

namespace {

// The enemy heroes the side of `self` sees, alive and fit to be fired at, in the sight list's order.
template <class Visit>
void ForSeenEnemyHeroes(const WarRole* self, Visit visit) {
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    if (registry == nullptr || self == nullptr) return;
    const std::vector<int32_t>& seen = UnitServices::Current().GetNoSelfTeamList(self->m_Own);
    for (const int32_t index : seen) {
        WarRole* role = registry->GetWarRole(index);
        if (role == nullptr || role->m_type != WarRoleType::Hero || role->SameOwn(self->m_Own)) continue;
        Unit* unit = role->GetUnit();
        if (unit == nullptr || unit->Dead() || !UnitAI::IsTargetCanFired(unit)) continue;
        visit(role);
    }
}

// Inside the reach of a living building of another side than `own`, with a margin.
bool UnderEnemyBuildings(Vector2d at, WarRoleOwn own) {
    // The margin is a table distance and is converted before it is added to the building's range.
    // Without a registry no place counts as covered.
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    if (registry == nullptr) return false;
    const FInt margin = Global::RangeConversion(FInt(150));
    for (const int32_t index : registry->GetArchitectureList()) {
        const WarRole* b = registry->GetWarRole(index);
        if (b == nullptr || b->GetUnit() == nullptr || b->GetUnit()->Dead() || b->SameOwn(own)) continue;
        if (b->m_otherType != WarRoleOtherType::OtherType_Ordinary) continue;
        const FInt r = b->MaxAttackRange() + margin;
        if (Vector2d::DistanceSquared(at, b->GetPoint2d()) < r * r) return true;
    }
    return false;
}

}  // namespace

bool PlayerAI::FindHuntTarget(int32_t range) {
    // Cleared before the first return, so a failed search never leaves an older target behind.
    HuntTargetIndex = 0;
    if (m_pWarRole == nullptr || SelfUnit() == nullptr) return false;
    const FInt reach = Global::RangeConversion(FInt(range));
    // Starting at the squared reach makes one comparison serve as both range limit and nearest
    // test. With a reach of 10, heroes at 12, 8 and 6 give: 144 is refused, 64 is taken, then 36
    // replaces it. Of equal distances the first seen stays.
    FInt best = reach * reach;
    const Vector2d at = m_pWarRole->GetPoint2d();
    ForSeenEnemyHeroes(m_pWarRole, [&](const WarRole* role) {
        const Vector2d p = role->GetPoint2d();
        const FInt d = Vector2d::DistanceSquared(at, p);
        // The distance is tested first, so the buildings are walked only for a hero that would
        // become the new best.
        if (!(d < best) || UnderEnemyBuildings(p, m_pWarRole->m_Own)) return;
        best = d;
        HuntTargetIndex = role->GetRoleIndex();
    });
    return HuntTargetIndex != 0;
}

void PlayerAI::ChaseHuntTarget() {
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    const WarRole* target =
        registry != nullptr && HuntTargetIndex != 0 ? registry->GetWarRole(HuntTargetIndex) : nullptr;
    if (target == nullptr || target->GetUnit() == nullptr || m_pWarRole == nullptr) return;
    // The order goes to where the target is now; following a moving hero takes repeated calls.
    m_pWarRole->AddMoveCmd(target->GetUnit()->Position, false);
}

// Each seen hero votes for the line that owns the lane point closest to it; distances are to
// points, not to the stretches between them.
int32_t PlayerAI::LineOfSeenEnemyHeroes() const {
    const MapInfoMgr& map = MapInfoMgr::GetInstance();
    const std::map<int, std::vector<int>>& lanes = map.GetMarchLanes();
    std::map<int, int32_t> votes;
    ForSeenEnemyHeroes(m_pWarRole, [&](const WarRole* role) {
        const Vector2d p = role->GetPoint2d();
        int nearest = 0;
        FInt best = FInt::MaxValue;
        for (const auto& [line, points] : lanes) {
            // The lines a robot draws for its march.
            if (line < 1 || line > 4) continue;
            for (const int point : points) {
                const Vector2d* q = map.LanePoint(line, point);
                if (q == nullptr) continue;
                const FInt d = Vector2d::DistanceSquared(p, *q);
                if (d < best) {
                    best = d;
                    nearest = line;
                }
            }
        }
        if (nearest != 0) ++votes[nearest];
    });
    int32_t line = RouteLineId;
    int32_t most = 0;
    for (const auto& [l, n] : votes)
        if (n > most) {
            most = n;
            line = l;
        }
    return line;
}

void PlayerAI::HashForm(StateHasher& h) const {
    // One walk for the dump and, untapped, mixed in registers.
    StateHasher::OneWalk(h, [this](auto& s) {
        s.Label("PlayerStatus");
        s.Add(static_cast<int32_t>(PlayerStatus));
        s.Label("WaitForGo");
        s.Add(WaitForGo);
        s.Label("HuntTargetIndex");
        s.Add(HuntTargetIndex);
    });
}

}  // namespace naval
