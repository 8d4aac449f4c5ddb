#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "math/Vector3d.h"

namespace naval {

class CreatTeam;
class TeamTableItem;
struct CreatTeamTrigger;

// One soldier group of a team: starts m_nTime after its wave group, spawns
// m_nRoleNum soldiers m_nRoleTime apart, repeats every m_nRngTime.
struct TeamTrigger {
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

// One running wave group of a spawner.
class MarchTrigger {
  public:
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
    std::list<std::unique_ptr<TeamTrigger>> m_pTimeTriggerList;
    std::list<std::unique_ptr<TeamTrigger>> started_;  // groups out of the time list, owned here
    std::list<TCreatRoles> m_pTCreatRolesList;
    TeamTrigger* pNowTrigger = nullptr;
    int ntime = 0;
    int nn = 0;
    static inline int s_teamIndex = 0;
};

}  // namespace naval
