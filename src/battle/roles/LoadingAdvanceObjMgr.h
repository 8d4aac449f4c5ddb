#pragma once

// Battle roles prepared ahead of time. While a battle scene loads, the level's
// row says how many roles of each unit id the battle will need; that many
// inactive role objects, each with its ship model loaded, wait in one pool per
// unit id. Role creation takes a prepared object before making a new one, and
// a released role goes back to its pool instead of being destroyed.
//
// The pool holds view objects only: a role handed out is a new role on the
// prepared object, with the model already under it, so a battle runs the same
// with the pool as without it.

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace naval {

class GameObject;
class WarRole;

class LoadingAdvanceObjMgr {
  public:
    static LoadingAdvanceObjMgr& GetInstance();

    // Reads the counts of the level whose scene name is the part of SceneName before its first
    // "_". A scene without a level row leaves the earlier counts. Malformed entries and repeated
    // unit ids are reported and skipped.
    void SetAdvanceInfo(const std::string& SceneName);
    int GetAdvanceNum() const { return LoadCount; }
    // The entries "unit id[count]" of a level's text, separated by "|"; the counts' sum.
    static int32_t ParseAdvanceInfo(const std::string& info, int32_t level, std::map<int32_t, int32_t>& out);
    // Builds the pools from the counts (the old pools and their roles go first).
    void ToDo();
    // The loading window's SetAdvanceInfo: it builds the pools of that scene itself (ToDo).
    void SetAdvanceInfoForLoad(const std::string& SceneName);
    // A battle scene started without the loading window: the active scene's counts and pools.
    // Nothing when the loading window prepares that scene: built twice, the count of roles to
    // prepare would fall below zero and the window's progress pass 100 %.
    void SetDevelopmentInfo();
    void SetDevelopmentInfo(const std::string& sceneName);
    // A prepared role of that unit id, active; null when no pool exists for the id.
    WarRole* OnAdvanceWarRole(int32_t roldId);
    // Parks a released role in the pool of its unit id; false when there is none.
    bool InAdvanceWarRole(WarRole* pRole);
    void Init();
    // Forgets the counts and lets go of the pools (their objects are destroyed).
    void Clear();

    // Roles waiting in the pool of a unit id, and the pools' unit ids.
    size_t Waiting(int32_t unitId) const;
    std::vector<int32_t> PoolIds() const;
    const std::map<int32_t, int32_t>& Counts() const { return m_AdvanceIdDic; }
    // A pooled object went away (its scene ended): it leaves its pool.
    void Forget(GameObject* go);

    int LoadCount = 0;
    bool bOk = false;

  private:
    struct Pool {
        std::deque<GameObject*> inactive;
        std::vector<GameObject*> active;
    };
    GameObject* WarRoleCreate(int32_t unitId);
    void ReleasePools();
    GameObject* Parent();

    GameObject* ParentObj = nullptr;
    std::string loadingScene_;
    std::map<int32_t, Pool> m_AdvanceRolePoolDic;
    std::map<int32_t, int32_t> m_AdvanceIdDic;
};

// Marks a pooled role object: its end takes it out of its pool.
class AdvancePoolMember final : public Component {
  public:
    int32_t unitId = 0;

  protected:
    void OnDestroy() override;
};

}  // namespace naval
