#pragma once

// The dead heroes of a battle until they revive. A hero's death queues it with
// its revive point; once per logic frame the queue counts down, tells the HUD
// the whole seconds left and revives each hero whose time has come, in the
// order of the deaths.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "math/Vector2d.h"

namespace naval {

class StateHasher;
class WarRole;

class HeroReviveMgr {
  public:
    struct ReviveCD {
        ReviveCD(int32_t playId, int32_t end, Vector2d pos, float rot)
            : PlayId(playId), endTime(end), Pos(pos), rotation(rot) {}
        int32_t PlayId;
        int32_t endTime;
        Vector2d Pos;
        float rotation;
    };

    static HeroReviveMgr& GetInstance();
    static HeroReviveMgr* CurrentInstance();
    static void Clear();
    // The HUD's revive countdown of a player (whole seconds).
    static void SetReviveCDSignal(std::function<void(int32_t playerId, int32_t seconds)> signal);

    // Queues a dead hero; nothing for a missing role, a negative index or a player already queued.
    void AddDieRole(WarRole* role, Vector2d pos, float rotation);
    // The tutorial holds its dead hero this much longer (ms): its set pieces revive it.
    static constexpr int32_t kTutorialHold = 10'000'000;
    // BaseReviveCD + 1000 x (level + whole minutes of battle) - 1000, ms; kTutorialHold more in the tutorial.
    static int32_t GetReviveCD(const WarRole* role);
    void Logic();

    const std::list<ReviveCD>& Queue() const { return m_pRefreshList; }
    const std::vector<int32_t>& DieList() const { return m_DieList; }
    void Hash(StateHasher& h) const;

    bool bLogic = true;

  private:
    std::vector<int32_t> m_DieList;
    std::list<ReviveCD> m_pRefreshList;
};

}  // namespace naval
