/*
 * Spawns a team's soldiers on a timetable. OnTrigger must come first: it stores the start time and
 * spawner and turns the table row into groups waiting in m_pTimeTriggerList. Logic then moves due
 * groups to started_, which keeps them alive while batches in m_pTCreatRolesList point to them.
 * Func adds repeat batches, and CreatRoles makes the soldiers through the spawner's factory.
 */
#include "battle/space/MarchTrigger.h"

#include <algorithm>

#include "battle/space/CreatTeam.h"
#include "battle/space/ISoldierFactory.h"
#include "battle/space/SpaceStateHash.h"
#include "foundation/CommonFunc.h"
#include "foundation/Constant.h"
#include "foundation/tables/FormationTableItem.h"
#include "foundation/tables/TeamCreatePointItem.h"
#include "foundation/tables/TeamTableItem.h"
#include "platform/engine/Debug.h"

namespace naval {

void MarchTrigger::OnTrigger(CreatTeam* pcreatTeam, const CreatTeamTrigger& trigger, int nowTime, int type,
                             int nEndTime) {
    const TeamTableItem* row = TeamTableMgr::Instance().GetItem(trigger.m_nTeamId);
    if (row != nullptr) OnTrigger(pcreatTeam, *row, nowTime, type, nEndTime);
}

void MarchTrigger::OnTrigger(CreatTeam* pcreatTeam, const TeamTableItem& row, int nowTime, int type,
                             int nEndTime) {
    const TeamTableItem* team = &row;
    // Logic subtracts this from CommonFunc::GetNowTime(), so nowTime must come from the same
    // clock.
    m_nCurTime = nowTime;
    m_pCreatTeam = pcreatTeam;
    m_TeamTriggerType = type;
    m_nEndTime = nEndTime;
    if (team->Team_Time.empty() || team->Team_RoleID.empty() || team->Team_RoleNum.empty() ||
        team->Team_RoleTime.empty() || team->Team_RngTime.empty())
        return;
    const TeamTableItem::Groups& groups = team->GroupLists();
    const auto &times = groups.times, &roles = groups.roles, &nums = groups.nums,
               &roleTimes = groups.roleTimes, &rngTimes = groups.rngTimes;
    const std::size_t n = times.size();
    if (n == 0 || roles.size() != n || nums.size() != n || roleTimes.size() != n || rngTimes.size() != n)
        return;
    // A bad column ends the loop but keeps the groups already added: with times 0, 5, -1 the first
    // two still run.
    for (std::size_t i = 0; i < n; ++i) {
        if (times[i] < 0 || roles[i] < 0 || nums[i] < 0 || roleTimes[i] < 0 || rngTimes[i] < 0) return;
        if (rngTimes[i] == 0) {
            // Zero would repeat the group on every step: a soldier flood, not a schedule.
            Debug::LogError("\"Team\" row " + std::to_string(team->Team_Index) + " column " +
                            std::to_string(i + 1) +
                            ": Team_RngTime must be positive; the team's groups stop here");
            return;
        }
        AddTeamTrigger(pcreatTeam, nowTime, times[i], roles[i], nums[i], roleTimes[i], rngTimes[i],
                       team->Team_FormationID);
    }
}

void MarchTrigger::StockGroups(std::size_t groups) {
    constexpr std::size_t kSoldierGroups = 4;
    // For groups = 10 this stocks 40 TeamTriggers. The first node list below is twice as long, 80,
    // because m_pTimeTriggerList and started_ both hold such nodes.
    TeamTrigger::Stock(groups * kSoldierGroups);
    RecycledStorage<MarchTrigger>::Stock(groups);
    // A list of that many nodes made and let go leaves its nodes recycled.
    RecycledList<std::unique_ptr<TeamTrigger>> teams(groups * kSoldierGroups * 2);
    RecycledList<TCreatRoles> spawning(groups * kSoldierGroups);
    RecycledList<std::unique_ptr<MarchTrigger>> running(groups);
}

bool MarchTrigger::AddTeamTrigger(CreatTeam* pcreatTeam, int, int nTime, int nRoleId, int nRoleNum,
                                  int nRoleTime, int nRngTime, int formationID) {
    if (pcreatTeam == nullptr) return false;
    auto t = std::make_unique<TeamTrigger>();
    t->m_nTime = nTime;
    t->m_nRoleId = nRoleId;
    t->m_nRoleNum = nRoleNum;
    t->m_nRoleTime = nRoleTime;
    t->m_nRngTime = nRngTime;
    t->m_FormationID = formationID;
    // One count serves all MarchTriggers, so groups of different waves get different numbers; a
    // group's soldiers, repeats included, share its number.
    t->m_nTeamIndex = ++s_teamIndex;
    m_pTimeTriggerList.push_back(std::move(t));
    return true;
}

void MarchTrigger::Logic() {
    const int now = CommonFunc::GetNowTime();
    for (auto it = m_pTimeTriggerList.begin(); it != m_pTimeTriggerList.end();) {
        if (now - m_nCurTime >= (*it)->m_nTime) {
            nn = 0;
            // The raw pointer is taken before the move below empties *it. The TeamTrigger itself
            // does not move, so this pointer and the batch's stay valid until started_ is cleared.
            // A newly started group takes the place of the earlier one here, and Func repeats only
            // the group held here.
            pNowTrigger = it->get();
            m_pTCreatRolesList.push_back({pNowTrigger, 0, 0});
            ntime = now;
            started_.push_back(std::move(*it));
            it = m_pTimeTriggerList.erase(it);
        } else {
            ++it;
        }
    }
    // Func goes first so that a repeat batch queued now can spawn its first soldier in the same
    // step.
    Func(now);
    CreatRoles(now);
}

void MarchTrigger::Func(int nowTime) {
    // A group started at 105 with m_nRngTime 30 gets its next batch at the first step from 135 on;
    // the wait then restarts from that step.
    if (pNowTrigger == nullptr || nowTime - ntime < pNowTrigger->m_nRngTime) return;
    ntime = nowTime;
    ++nn;
    m_pTCreatRolesList.push_back({pNowTrigger, 0, nn});
}

void MarchTrigger::CreatRoles(int nowTime) {
    for (auto it = m_pTCreatRolesList.begin(); it != m_pTCreatRolesList.end();) {
        const TeamTrigger& g = *it->pTeamTrigger;
        // Due times count from m_nCurTime. With m_nTime 10, m_nRngTime 30 and m_nRoleTime 2, the
        // third soldier (nNum 2) of the first repeat (nn 1) is due at 10 + 30 + 4 = 44. A batch
        // spawns at most one soldier per call, so a late one catches up over several calls.
        if (nowTime - m_nCurTime >= g.m_nTime + g.m_nRngTime * it->nn + g.m_nRoleTime * it->nNum) {
            if (m_pCreatTeam != nullptr && m_pCreatTeam->factory != nullptr) {
                const bool red = m_pCreatTeam->m_pTeamOwn == WarRoleOwn::RedTeam;
                const Vector3d rotation(FInt(0), FInt(red ? 90 : -90), FInt(0));
                (void)m_pCreatTeam->factory->CreatSoldier(m_pCreatTeam->m_pTeamOwn, m_pCreatTeam->m_Index,
                                                          g.m_nRoleId, g.m_nTeamIndex,
                                                          GetCreatePos(m_pCreatTeam->m_Index, *it), rotation);
            }
            ++it->nNum;
            if (it->nNum >= g.m_nRoleNum) {
                it = m_pTCreatRolesList.erase(it);
                continue;
            }
        }
        ++it;
    }
}

Vector3d MarchTrigger::GetCreatePos(int index, const TCreatRoles& group) const {
    const bool red = m_pCreatTeam == nullptr || m_pCreatTeam->m_pTeamOwn == WarRoleOwn::RedTeam;
    const TeamCreatePointItem* head = nullptr;
    for (const auto& row : TeamCreatePointMgr::Instance().TableData())
        // Both camps' heads of a lane share its number: the camp picks the
        // spawner's own head, not the other camp's end of the lane.
        if (row.TeamCreatePoint_MapID == Constant::WarlevelId && row.TeamCreatePoint_Type == 1 &&
            row.TeamCreatePoint_PathID == index && (row.TeamCreatePoint_Own == 0) == red) {
            head = &row;
            break;
        }
    if (head == nullptr) return Vector3d();
    Vector3d pos = head->Point();
    const int formation = group.pTeamTrigger->m_FormationID;
    if (formation >= 1)
        if (const FormationTableItem* f = FormationTableMgr::Instance().GetItem(formation))
            pos = pos + f->Offset(group.nNum + 1);
    return pos;
}

void MarchTrigger::Release() {
    // Batches and pNowTrigger point into the groups, so all are dropped together; a Logic call
    // after this finds nothing to spawn.
    m_pTimeTriggerList.clear();
    m_pTCreatRolesList.clear();
    pNowTrigger = nullptr;
    started_.clear();
}

uint64_t MarchTrigger::Hash(uint64_t h) const {
    const auto mix = [&h](int64_t v) { h = SpaceStateHash::Mix(h, static_cast<uint64_t>(v)); };
    mix(m_nCurTime);
    mix(m_TeamTriggerType);
    mix(m_nEndTime);
    mix(ntime);
    mix(nn);
    mix(static_cast<int64_t>(m_pTimeTriggerList.size()));
    // The group's time is mixed in, not its address, which can differ from run to run; -1 is no
    // time OnTrigger would accept.
    mix(pNowTrigger ? pNowTrigger->m_nTime : -1);
    for (const TCreatRoles& g : m_pTCreatRolesList) {
        mix(g.pTeamTrigger->m_nRoleId);
        mix(g.nNum);
        mix(g.nn);
    }
    return h;
}

}  // namespace naval
