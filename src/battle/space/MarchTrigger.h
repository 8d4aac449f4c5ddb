#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>

#include "math/Vector3d.h"
#include "platform/memory/RecycledMap.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

class CreatTeam;
class TeamTableItem;
struct CreatTeamTrigger;

// One soldier group of a team: starts m_nTime after its wave group, spawns
// m_nRoleNum soldiers m_nRoleTime apart, repeats every m_nRngTime.
struct TeamTrigger : RecycledStorage<TeamTrigger> {
    int m_nTime = -1;
    int m_nRoleId = -1;
    int m_nRoleNum = -1;
    int m_nRoleTime = -1;
    int m_nRngTime = -1;
    int m_FormationID = 0;
    int m_nTeamIndex = 0;
};

// One group being spawned.
struct TCreatRoles {
    TeamTrigger* pTeamTrigger = nullptr;
    int nNum = 0;
    int nn = 0;
};

// A list whose nodes are recycled: the lane waves make and drop their groups all battle.
template <class T>
using RecycledList = std::list<T, RecycledAllocator<T>>;

// One running wave group of a spawner. Its groups and their list nodes take recycled blocks,
// which StockGroups fills as the battle starts, so that a wave's start needs no heap.
class MarchTrigger : public RecycledStorage<MarchTrigger> {
  public:
    // Blocks for `groups` wave groups of a few soldier groups each.
    static void StockGroups(std::size_t groups);

    void OnTrigger(CreatTeam* pcreatTeam, const CreatTeamTrigger& trigger, int nowTime, int type,
                   int nEndTime);
    // The same from a given team row.
    void OnTrigger(CreatTeam* pcreatTeam, const TeamTableItem& team, int nowTime, int type, int nEndTime);
    std::size_t PendingGroups() const { return m_pTimeTriggerList.size(); }
    bool AddTeamTrigger(CreatTeam* pcreatTeam, int nowTime, int nTime, int nRoleId, int nRoleNum,
                        int nRoleTime, int nRngTime, int formationID);
    void Logic();
    void Func(int nowTime);
    void CreatRoles(int nowTime);
    Vector3d GetCreatePos(int index, const TCreatRoles& group) const;
    void Release();
    // Folds the group's schedule state into h.
    uint64_t Hash(uint64_t h) const;

    int m_nCurTime = -1;
    int m_TeamTriggerType = 1;
    int m_nEndTime = -1;

  private:
    CreatTeam* m_pCreatTeam = nullptr;
    RecycledList<std::unique_ptr<TeamTrigger>> m_pTimeTriggerList;
    RecycledList<std::unique_ptr<TeamTrigger>> started_;  // groups out of the time list, owned here
    RecycledList<TCreatRoles> m_pTCreatRolesList;
    TeamTrigger* pNowTrigger = nullptr;
    int ntime = 0;
    int nn = 0;
    static inline int s_teamIndex = 0;
};

}  // namespace naval
