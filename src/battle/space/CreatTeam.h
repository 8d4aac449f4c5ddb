#pragma once

#include <list>
#include <memory>

#include "battle/space/MarchTrigger.h"
#include "foundation/tables/WarRoleOwn.h"

namespace naval {

class ISoldierFactory;

enum TeamTriggerType { TriggerType_Super = -100, TriggerType_Other = -200 };

// One scheduled team of a spawner.
struct CreatTeamTrigger {
    int m_nTime = -1;
    int m_nTeamId = -1;
    int m_nEndTime = -1;
};

// The spawner of one lane head: starts its scheduled teams as wave groups on
// the combat clock and stops them at their end times.
class CreatTeam {
  public:
    void Init(int Id, int index, WarRoleOwn Own);
    bool AddOneTrigger(int nTime, int nTeamId, int nEndTime);
    void Logic();
    void TriggerLogic(int nowTime);
    void AddSpecialTrigger(int type);
    void DeleSpecialTrigger(int type);
    void Release();
    uint64_t Hash(uint64_t h) const;

    int m_Id = -1;
    int m_nCurTime = -1;
    int m_Index = -1;
    WarRoleOwn m_pTeamOwn = WarRoleOwn::RedTeam;
    ISoldierFactory* factory = nullptr;
    std::size_t RunningGroups() const { return m_pMarchTriggerList.size(); }
    // Scheduled teams not yet started whose start value is `time` (TriggerType_Super: special).
    std::size_t PendingTriggers(int time) const {
        std::size_t n = 0;
        for (const CreatTeamTrigger* t : m_pTimeTriggerList) n += t->m_nTime == time ? 1 : 0;
        return n;
    }

  private:
    std::list<CreatTeamTrigger*> m_pTimeTriggerList;
    std::list<std::unique_ptr<CreatTeamTrigger>> m_pSpecialTriggerList;
    std::list<std::unique_ptr<CreatTeamTrigger>> owned_;  // the scheduled triggers
    RecycledList<std::unique_ptr<MarchTrigger>> m_pMarchTriggerList;
};

}  // namespace naval
