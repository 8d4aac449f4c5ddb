#pragma once

// The local player's purchase advice for the HUD: its own RecommendLogic for
// the local hero, made on first use in a battle and dropped at the battle's
// teardown. It only drives the display; robots use the logic of their role.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/economy/RecommendLogic.h"

namespace naval {

class WarRole;

class RecommendMgr {
  public:
    static RecommendMgr& GetInstance();
    // The battle's advice if one was made, without making it.
    static RecommendMgr* CurrentInstance();
    // Battle teardown.
    static void Clear();

    void SetSchemeID(WarRole* warRole, int32_t RoleId, int32_t schemeid) {
        recommendLogic.SetSchemeID(warRole, RoleId, schemeid);
    }
    void SetRecommendList(const std::vector<int>& list) { recommendLogic.SetRecommend(list); }
    void Logic() { recommendLogic.Logic(); }
    void SetYYItme(int32_t YYItemId, bool add) { recommendLogic.SetYYItme(YYItemId, add); }
    void Release() { recommendLogic.Release(); }

    RecommendLogic recommendLogic;
};

}  // namespace naval
