/*
 * Turns a table row into triggers, and triggers into running wave groups. Init records the moment
 * that all later times are measured from and fills the lists. Logic then starts what is due and
 * hands over to TriggerLogic, which runs or ends the started groups. Special triggers wait in
 * their own list until AddSpecialTrigger queues them with the timed ones.
 */
#include "battle/space/CreatTeam.h"

#include <algorithm>

#include "battle/space/SpaceStateHash.h"
#include "foundation/CommonFunc.h"
#include "foundation/tables/CreatTeamTableItem.h"
#include "platform/engine/Debug.h"

namespace naval {

void CreatTeam::Init(int Id, int index, WarRoleOwn Own) {
    if (Id < 0 || index < 0) return;
    m_Id = Id;
    m_Index = index;
    m_pTeamOwn = Own;
    // Despite its name this stays at the moment of Init; elapsed time is now minus this value.
    m_nCurTime = CommonFunc::GetNowTime();
    const CreatTeamTableItem* row = CreatTeamTableMgr::Instance().GetItem(Id);
    if (row == nullptr || row->CreatTeam_Time.empty() || row->CreatTeam_TeamID.empty() ||
        row->CreatTeam_EndTime.empty())
        return;
    const auto times = row->TimeList(), teams = row->TeamIDList(), ends = row->EndTimeList();
    if (times.size() != teams.size() || times.size() != ends.size()) return;
    for (std::size_t i = 0; i < times.size(); ++i) {
        // A negative team id ends the loading, but the triggers added before it stay.
        if (teams[i] < 0) return;
        AddOneTrigger(times[i], teams[i], ends[i]);
    }
}

bool CreatTeam::AddOneTrigger(int nTime, int nTeamId, int nEndTime) {
    auto t = std::make_unique<CreatTeamTrigger>(CreatTeamTrigger{nTime, nTeamId, nEndTime});
    if (nTime == TriggerType_Super) {
        m_pSpecialTriggerList.push_back(std::move(t));
    } else {
        // The queue holds bare pointers; owned_ keeps the trigger alive, even after it has left
        // the queue.
        m_pTimeTriggerList.push_back(t.get());
        owned_.push_back(std::move(t));
    }
    return true;
}

void CreatTeam::Logic() {
    const int now = CommonFunc::GetNowTime();
    for (auto it = m_pTimeTriggerList.begin(); it != m_pTimeTriggerList.end();) {
        // With m_nCurTime 1000 and m_nTime 30, the group starts at the first call where now is
        // 1030 or more. A queued special trigger has -100 here, so it is due at once.
        if (now - m_nCurTime >= (*it)->m_nTime) {
            auto group = std::make_unique<MarchTrigger>();
            group->OnTrigger(this, **it, now, (*it)->m_nTime, (*it)->m_nEndTime);
            m_pMarchTriggerList.push_back(std::move(group));
            it = m_pTimeTriggerList.erase(it);
        } else {
            ++it;
        }
    }
    TriggerLogic(now);
}

void CreatTeam::TriggerLogic(int nowTime) {
    for (auto it = m_pMarchTriggerList.begin(); it != m_pMarchTriggerList.end();) {
        MarchTrigger& g = **it;
        // A negative end time means no end. Otherwise it counts from Init, not from the group's
        // start: 90 with m_nCurTime 1000 releases the group once nowTime reaches 1090.
        if (g.m_nEndTime < 0 || nowTime - m_nCurTime < g.m_nEndTime) {
            g.Logic();
            ++it;
        } else {
            g.Release();
            it = m_pMarchTriggerList.erase(it);
        }
    }
}

void CreatTeam::AddSpecialTrigger(int type) {
    const auto it = std::find_if(m_pSpecialTriggerList.begin(), m_pSpecialTriggerList.end(),
                                 [type](const auto& t) { return t->m_nTime == type; });
    if (it == m_pSpecialTriggerList.end()) {
        Debug::LogError("--------pTrigger ==null-----");
        return;
    }
    // Queued at most once at a time. Starting takes it off the queue, but the special list still
    // owns it, so it can be queued again.
    if (std::find(m_pTimeTriggerList.begin(), m_pTimeTriggerList.end(), it->get()) ==
        m_pTimeTriggerList.end())
        m_pTimeTriggerList.push_back(it->get());
}

void CreatTeam::DeleSpecialTrigger(int type) {
    const auto it = std::find_if(m_pMarchTriggerList.begin(), m_pMarchTriggerList.end(),
                                 [type](const auto& g) { return g->m_TeamTriggerType == type; });
    if (it == m_pMarchTriggerList.end()) return;
    (*it)->Release();
    m_pMarchTriggerList.erase(it);
}

void CreatTeam::Release() {
    m_pTimeTriggerList.clear();
    for (auto& g : m_pMarchTriggerList) g->Release();
    m_pMarchTriggerList.clear();
    m_pSpecialTriggerList.clear();
    owned_.clear();
}

uint64_t CreatTeam::Hash(uint64_t h) const {
    const auto mix = [&h](int64_t v) { h = SpaceStateHash::Mix(h, static_cast<uint64_t>(v)); };
    mix(m_Id);
    mix(m_nCurTime);
    mix(m_Index);
    mix(static_cast<int64_t>(m_pTeamOwn));
    // Pending triggers count by team id alone, in queue order; their times are not mixed in.
    for (const CreatTeamTrigger* t : m_pTimeTriggerList) mix(t->m_nTeamId);
    for (const auto& g : m_pMarchTriggerList) h = g->Hash(h);
    return h;
}

}  // namespace naval
