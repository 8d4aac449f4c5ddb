/*
 * Rebuilds, once per Logic call, which roles each camp sees, and switches minimap elements by what
 * changed for the local camp. The pass copies the roles into per-camp snapshots, tests each camp's
 * observers against the other camps' records, joins the results per observer camp and compares the
 * local camp's list with the previous one. The steps depend on that order: ClearAll must save the
 * old list before it is emptied, and the death list must be filled before the minimap step reads
 * it. The sight lists stay readable until the next pass.
 */
#include "battle/objects/vision/SightStatisticsMgr.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/common/StateHasher.h"
#include "battle/roles/PlayerControl.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/space/TRoleMirrorMgr.h"

namespace naval {

namespace {
std::unique_ptr<SightStatisticsMgr>& Slot() {
    static std::unique_ptr<SightStatisticsMgr> instance;
    return instance;
}

// A new instance made as the battle starts, which the first pass takes as its own: the lists'
// room is taken then, not inside that pass's frame. Nothing sees it before.
std::unique_ptr<SightStatisticsMgr>& Spare() {
    static std::unique_ptr<SightStatisticsMgr> spare;
    return spare;
}

const std::vector<int32_t>& NoRoles() {
    static const std::vector<int32_t> none;
    return none;
}

bool ValidCamp(int camp) {
    return camp >= 0 && camp < SightStatisticsMgr::kCamps;
}

bool Contains(const std::vector<int32_t>& list, int32_t index) {
    return std::find(list.begin(), list.end(), index) != list.end();
}
}  // namespace

SightStatisticsMgr& SightStatisticsMgr::GetInstance() {
    // Moving out of the spare leaves it null, so one prepared instance serves one battle only.
    if (!Slot()) Slot() = Spare() ? std::move(Spare()) : std::make_unique<SightStatisticsMgr>();
    return *Slot();
}

void SightStatisticsMgr::Prepare() {
    // Does nothing when an instance is in use or already waiting, so repeated calls are harmless.
    if (!Slot() && !Spare()) Spare() = std::make_unique<SightStatisticsMgr>();
}

SightStatisticsMgr* SightStatisticsMgr::CurrentInstance() {
    return Slot().get();
}

void SightStatisticsMgr::Clear() {
    if (Slot()) Slot()->ClearAll(WarRoleOwn::RedTeam);
    Slot().reset();
    Spare().reset();
}

SightStatisticsMgr::SightStatisticsMgr() {
    // The lists grow with the battle's roles, each pass to a new top while the waves come out:
    // room for a full battle's roles up front keeps that growth out of the pass.
    constexpr std::size_t kRoles = 128;
    for (auto& row : teamsSightList)
        for (auto& cell : row) cell.reserve(kRoles);
    for (auto& list : otherTeamList) list.reserve(kRoles);
    for (auto& list : ownSightList) list.reserve(kRoles);
    lastOtherTeamList.reserve(kRoles);
    deathList.reserve(kRoles);
    scratch_.reserve(kRoles);
}

// ---- The pass -----------------------------------------------------------------------

void SightStatisticsMgr::Logic(const std::vector<int32_t>& pRoleList) {
    const WarRoleOwn localCamp = UnitServices::Current().MyTeam();
    ClearAll(localCamp);
    CheckAllRoleSight(pRoleList);
    SetNoSelfTeamList();
    MiniMapChange(localCamp);
    // The snapshot holds role pointers: it must not outlive the pass.
    for (auto& camp : ownSightList) camp.clear();
}

void SightStatisticsMgr::ClearAll(WarRoleOwn localCamp) {
    const int local = static_cast<int>(localCamp);
    lastOtherTeamList.clear();
    // The one copy of the previous result, taken before the lists below are emptied. Without a
    // valid local camp it stays empty. The death list is left alone here because it spans passes.
    if (ValidCamp(local)) lastOtherTeamList = otherTeamList[local];
    for (auto& row : teamsSightList)
        for (auto& cell : row) cell.clear();
    for (auto& list : otherTeamList) list.clear();
    for (auto& list : ownSightList) list.clear();
}

// Every snapshot record passes this test, which is why the pair loop may use pRole and its unit
// without null checks.
bool SightStatisticsMgr::IsRoleValid(const WarRole* role) {
    return role != nullptr && role->GetUnit() != nullptr &&
           role->GetUnit()->SubType() != UnitSubType::Fountain;
}

void SightStatisticsMgr::CheckAllRoleSight(const std::vector<int32_t>& pRoleList) {
    const WarRoleMgr& registry = WarRoleMgr::GetInstance();
    const TRoleMirrorMgr& mirror = TRoleMirrorMgr::GetInstance();
    for (const int32_t index : pRoleList) {
        WarRole* role = registry.GetWarRole(index);
        if (!IsRoleValid(role)) continue;
        const int camp = static_cast<int>(role->m_Own);
        if (!ValidCamp(camp)) continue;
        RoleSightData data;
        data.pRole = role;
        data.roleIndex = role->GetRoleIndex();
        data.own = role->m_Own;
        const SightDetection* sight = role->GetSightDetection();
        // A role without sight detection gets distance zero, so it can see only a target at
        // exactly its own point.
        data.sightDis = sight != nullptr ? sight->GetDisF() : FInt::Zero;
        data.Point2d = role->GetPoint2d();
        // Worked out once per role, since the same point serves in many pairs.
        data.mirrorWorldPosition = mirror.GetWorldPosition(data.Point2d);
        ownSightList[camp].push_back(data);
    }
    const WarRoleOwn localCamp = UnitServices::Current().MyTeam();
    // Runs the six ordered camp pairs. Red looking at blue and blue looking at red are separate
    // questions, because each uses its own observers' sight distances.
    for (int i = 0; i < kCamps; ++i)
        for (int j = 0; j < kCamps; ++j)
            if (j != i) CheckAllRoleSight(i, ownSightList[i], ownSightList[j], localCamp);
}

void SightStatisticsMgr::CheckAllRoleSight(int observerCamp, std::vector<RoleSightData>& selfList,
                                           std::vector<RoleSightData>& targetList, WarRoleOwn localCamp) {
    const MapWalls* walls = TRoleMirrorMgr::GetInstance().Walls();
    for (const RoleSightData& o : selfList) {
        const Unit* seer = o.pRole->GetUnit();
        if (seer->State() == UnitState::Dead) continue;
        if (o.own == WarRoleOwn::Neutral && seer->State() == UnitState::Normal) continue;
        const bool building = seer->MainType() == UnitMainType::Architecture;
        // Squares are compared, so no root is needed: with a sight of 20 the limit is 400, and a
        // target exactly 20 away gives 400, which is not greater and stays in range.
        const FInt sightSq = o.sightDis * o.sightDis;
        for (RoleSightData& t : targetList) {
            // The record's own fields first: most pairs end there, without reaching the unit.
            if (t.teamSight[observerCamp]) continue;
            if ((o.Point2d - t.Point2d).LengthSquared() > sightSq) continue;
            const Unit* seen = t.pRole->GetUnit();
            // The invisibility module may be absent, and such a unit counts as visible. Buildings
            // skip the test.
            if (!building && seen->Invisible && seen->Invisible->Invisible()) continue;
            // The wall cast comes after the range and invisibility tests, so it runs only for
            // pairs that passed them. With no walls loaded nothing blocks the view.
            if (walls != nullptr && walls->Linecast(o.mirrorWorldPosition, t.mirrorWorldPosition,
                                                    TRoleMirrorMgr::RaycastMap2D_NoAttack))
                continue;
            if (seen->State() == UnitState::Dead) {
                // The minimap of the local camp keeps a dead monster it saw dead switched off.
                if (static_cast<int>(localCamp) == observerCamp && t.pRole->m_type == WarRoleType::Monster &&
                    !Contains(deathList, t.roleIndex))
                    deathList.push_back(t.roleIndex);
                // A dead target is not marked as seen, so further observers of the camp test it
                // again; the Contains check above keeps it from being listed twice.
                continue;
            }
            RoleChange(observerCamp, t);
        }
    }
}

// Here own is the observer camp, while the target's camp picks the column. Setting the flag makes
// later observers of the same camp skip this target, so an index enters a cell once per pass.
void SightStatisticsMgr::RoleChange(int own, RoleSightData& target) {
    if (target.pRole == nullptr) return;
    teamsSightList[own][static_cast<int>(target.own)].push_back(target.roleIndex);
    target.teamSight[own] = true;
}

// Joins each camp's row in ascending camp order: red gets its blue targets, then its neutral ones.
// Within a cell the indices keep the order of the role list given to Logic.
void SightStatisticsMgr::SetNoSelfTeamList() {
    for (int i = 0; i < kCamps; ++i)
        for (int j = 0; j < kCamps; ++j)
            if (j != i)
                otherTeamList[i].insert(otherTeamList[i].end(), teamsSightList[i][j].begin(),
                                        teamsSightList[i][j].end());
}

// Switches only the differences between the two lists. With a previous list of 4 and 7 and a
// current one of 7 and 9, index 9 is switched on, 4 is switched off and 7 gets no call. The done
// list makes sure an index is handled once per direction.
void SightStatisticsMgr::MiniMapChange(WarRoleOwn localCamp) {
    const int local = static_cast<int>(localCamp);
    if (!ValidCamp(local)) return;
    const std::vector<int32_t>& cur = otherTeamList[local];
    std::vector<int32_t>& done = scratch_;
    done.clear();
    for (const int32_t index : cur) {
        if (Contains(done, index)) continue;
        done.push_back(index);
        if (!Contains(lastOtherTeamList, index)) MiniMapChange(index, true);
    }
    done.clear();
    for (const int32_t index : lastOtherTeamList) {
        if (Contains(done, index)) continue;
        done.push_back(index);
        if (!Contains(cur, index)) MiniMapChange(index, false);
    }
}

void SightStatisticsMgr::MiniMapChange(int32_t roleIndex, bool addb) {
    WarRole* role = WarRoleMgr::GetInstance().GetWarRole(roleIndex);
    // A role seen last time may have left the registry since; there is then no element to switch.
    if (role == nullptr) return;
    switch (role->m_type) {
        case WarRoleType::Hero:
        case WarRoleType::Soldier:
            role->SetMiniChangeSight(addb);
            break;
        case WarRoleType::Monster:
            // Monsters are never switched on here. One that drops out of the list is switched off
            // only if the local camp has seen it dead; one that merely walked out of sight keeps
            // its element.
            if (!addb && Contains(deathList, roleIndex)) role->SetMiniChangeSight(false);
            break;
    }
}

// ---- Queries ------------------------------------------------------------------------

const std::vector<int32_t>& SightStatisticsMgr::GetSightTeamList(int ownSelf, int ownTarget) const {
    if (!ValidCamp(ownSelf) || !ValidCamp(ownTarget)) return NoRoles();
    return teamsSightList[ownSelf][ownTarget];
}

const std::vector<int32_t>& SightStatisticsMgr::GetNoSelfTeamList(int own) const {
    if (!ValidCamp(own)) return NoRoles();
    return otherTeamList[own];
}

bool SightStatisticsMgr::IsContainsRoleIndex(int ownSelf, int ownTarget, int index) const {
    // A camp out of range gives the empty list, so the answer is false.
    return Contains(GetSightTeamList(ownSelf, ownTarget), index);
}

std::vector<WarRole*> SightStatisticsMgr::GetSightRoleList(const WarRole* curRole, int TargetOwn, FInt range,
                                                           int type) {
    std::vector<WarRole*> out;
    if (curRole == nullptr) return out;
    const WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    if (registry == nullptr) return out;
    const FInt rangeSq = range * range;
    const Vector2d at = curRole->GetPoint2d();
    // Walks the whole registry instead of the sight lists, so the result does not depend on when
    // the last pass ran.
    for (const auto& [index, role] : registry->Roles()) {
        if (role == nullptr || static_cast<int>(role->m_Own) != TargetOwn ||
            static_cast<int>(role->m_type) != type)
            continue;
        // Strict, unlike the sight test: with a range of 5, a role offset by 3 and 4 has a squared
        // distance of 25, which is not below 25, and is left out.
        if ((at - role->GetPoint2d()).LengthSquared() < rangeSq) out.push_back(role);
    }
    return out;
}

// ---- Hash ---------------------------------------------------------------------------

void SightStatisticsMgr::HashCurrent(StateHasher& h) {
    h.Scope("vision");
    if (const SightStatisticsMgr* mgr = CurrentInstance()) {
        mgr->Hash(h);
        return;
    }
    // Built once and kept, because the constructor reserves room in every list; it never enters
    // the slot, so CurrentInstance stays null.
    static const SightStatisticsMgr empty;
    empty.Hash(h);
}

void SightStatisticsMgr::Hash(StateHasher& h) const {
    h.Label("teamsSightList");
    for (const auto& row : teamsSightList)
        for (const auto& cell : row) {
            // The size goes in ahead of the indices to mark where a cell ends: 1 and 2 in one cell
            // feed a different sequence than 1 in that cell and 2 in the next.
            h.Add(static_cast<uint64_t>(cell.size()));
            for (const int32_t index : cell) h.Add(index);
        }
}

}  // namespace naval
