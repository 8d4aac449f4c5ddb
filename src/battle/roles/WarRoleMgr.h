#pragma once

// The registry of the roles of one battle. It gives each role its index
// (from 1 in each battle, never reused), keeps the indices in creation order
// (the order roles are ticked and their velocities applied), by camp and by
// kind, parks dead heroes until their revive, knows the local player's hero
// and computes the lanes' front lines. Roles are found here by index, by
// player id or as the local player's role, every time they are needed.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/common/StateHasher.h"
#include "foundation/tables/WarRoleOwn.h"
#include "math/FInt.h"
#include "platform/memory/RecycledMap.h"

namespace naval {

class GameObject;
class StateHasher;
class Transform;
class Unit;
class WarRole;

class WarRoleMgr {
  public:
    using FilterOwn = std::function<bool(WarRoleOwn)>;

    // The battle's registry, made on first use.
    static WarRoleMgr& GetInstance();
    // Tops up the recycled map nodes of `roles` roles (battle start).
    static void StockNodes(std::size_t roles);
    // The registry if one exists, without making it.
    static WarRoleMgr* CurrentInstance();
    // Battle teardown: releases every role and drops the registry.
    static void Clear();
    // Raised by SetProtagonistIndex(role): the battle HUD binds itself to the local hero.
    static void SetRoleInitSignal(std::function<void()> signal);

    WarRoleMgr();
    ~WarRoleMgr();
    WarRoleMgr(const WarRoleMgr&) = delete;
    WarRoleMgr& operator=(const WarRoleMgr&) = delete;

    // The parents of own-camp, enemy, neutral, projectile and effect objects; false, and nothing
    // stored, when one is missing.
    bool ToCreatWar(GameObject* self, GameObject* enemy, GameObject* neutral, GameObject* bullet,
                    GameObject* effect);
    Transform* GetParentTrans(WarRoleOwn own) const;
    static std::string GetCampStr(WarRoleOwn own);

    void AddRole(WarRole* role);
    void RoleChange(WarRole* role, bool add);
    void DelWarRole(WarRole* role);
    void DelWarRole(int32_t index);
    // Releases and forgets every role; indices start at 1 again.
    void ClearAllRoleMap();
    // A role whose object goes away without DelWarRole leaves every list (nothing is released).
    void Forget(WarRole* role);

    // Inline: the step looks roles up by index a hundred times a frame.
    WarRole* GetWarRole(int32_t index) const {
        if (index < 0 || static_cast<size_t>(index) >= byIndex_.size()) return nullptr;
        return byIndex_[static_cast<size_t>(index)];
    }
    WarRole* GetRole(int32_t playerId) const;
    WarRole* GetSelf() const;
    const std::vector<int32_t>& GetRoleList() const { return roleList; }
    const std::vector<int32_t>& GetArchitectureList() const { return architectureList; }
    const std::vector<int32_t>& GetHeroList() const { return heroList; }
    const std::vector<int32_t>& GetRedRoleList() const { return m_RedRoleList; }
    const std::vector<int32_t>& GetBlueRoleList() const { return m_BlueRoleList; }
    const std::vector<int32_t>& GetNeutralRoleList() const { return m_NeutralRoleList; }
    const RecycledMap<int32_t, WarRole*>& Roles() const { return m_WarRoleMap; }

    // Every index of the creation-order list by position, also while the list changes: a role
    // removed during the walk does not make the next one miss its turn, and a role added during
    // it is visited too.
    template <class F>
    void ForEachRoleIndex(F&& f) {
        size_t next = 0;
        WalkGuard guard(*this, &next);
        while (next < roleList.size()) {
            const int32_t index = roleList[next];
            ++next;
            f(index);
        }
    }

    void SetProtagonistIndex(WarRole* role);
    void SetProtagonistIndex(int32_t index) { ProtagonistIndex = index; }
    int32_t GetProtagonistIndex() const { return ProtagonistIndex; }

    void AddNoDelRole(WarRole* role);
    bool BHaveNoDelRole(int32_t playerId) const;
    WarRole* GetNoDelRole(int32_t playerId) const;
    void DeleNoDelRole(int32_t playerId);

    // Once per logic frame after the roles' logic.
    void Logic() { UpdataFrontPosition(); }
    void UpdataFrontPosition();
    // Whether the role is within the table distance of its lane group's front.
    bool IsAtTheFront(const WarRole* role, int32_t distance) const;
    WarRole* GetNearestWarRole(const WarRole* role, const std::vector<int32_t>& list,
                               const FilterOwn& filter) const;
    WarRole* GetNearestArchitecture(const WarRole* role) const;
    WarRole* GetNearestEnemyHero(const WarRole* role) const;

    // A released role's unit: other units may still list it, so it lives until the battle ends.
    void KeepReleasedUnit(std::unique_ptr<Unit> unit);
    size_t ReleasedUnitCount() const { return releasedUnits_.size(); }

    // The index counter, the lists, the parked heroes, every role in creation order and the
    // front lines.
    void Hash(StateHasher& h) const;

  private:
    struct WalkGuard {
        WalkGuard(WarRoleMgr& m, size_t* cursor) : mgr(m) { mgr.cursors_.push_back(cursor); }
        ~WalkGuard() { mgr.cursors_.pop_back(); }
        WarRoleMgr& mgr;
    };
    static int32_t FrontKey(const WarRole* role);
    std::vector<int32_t>* CampList(WarRoleOwn own);
    void RemoveFromRoleList(int32_t index);
    static void Erase(std::vector<int32_t>& list, int32_t index);

    GameObject* m_selfParent = nullptr;
    GameObject* m_enemyParent = nullptr;
    GameObject* m_neutralParent = nullptr;
    GameObject* m_bulletlParent = nullptr;
    GameObject* m_effectlParent = nullptr;
    int32_t ProtagonistIndex = -1;
    int32_t roleindex = 1;
    // Its nodes are recycled: an entry comes with every role made.
    RecycledMap<int32_t, WarRole*> m_WarRoleMap;
    // The same roles by index (indices are handed out in order): the lookup of every query, in
    // place of a walk down the map's tree.
    std::vector<WarRole*> byIndex_;
    void SetByIndex(int32_t index, WarRole* role);
    std::map<int32_t, WarRole*> m_NoDelRoleMap;
    std::vector<int32_t> m_RedRoleList;
    std::vector<int32_t> m_BlueRoleList;
    std::vector<int32_t> m_NeutralRoleList;
    std::vector<int32_t> roleList;
    std::vector<int32_t> architectureList;
    std::vector<int32_t> heroList;
    // The front line of each lane and team (FrontKey), by key. Both lists take room for
    // kFrontKeys when the registry is made, so that a lane's front appearing stays off the heap.
    static constexpr std::size_t kFrontKeys = 32;
    std::vector<std::pair<int32_t, FInt>> frontPositionDict;
    // Moved by every write to roleindex and the six role lists above, which the hash keeps as a
    // run of its values; roles come and go seldom.
    uint64_t listsWritten_ = 0;
    KeptRun<uint64_t> keptLists_;
    std::vector<std::pair<int32_t, FInt>> frontScratch_;
    std::vector<size_t*> cursors_;
    std::vector<std::unique_ptr<Unit>> releasedUnits_;
};

}  // namespace naval
