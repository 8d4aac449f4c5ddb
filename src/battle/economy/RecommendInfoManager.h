#pragma once

// The builds offered to the local player in the HUD: the "RecommendedScheme"
// rows of its hero and war level, the chosen one, and the ship level that
// drops ship targets already surpassed.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "battle/economy/SceneInstance.h"

namespace naval {

class WarRole;

class RecommendInfoManager final : public SceneInstance<RecommendInfoManager> {
  public:
    static constexpr const char* kMissingRow = "检查表数据~";

    // The builds of the local player's hero (after the heroes are made).
    void Init();
    // The chosen build, less ships not above the ship level reached, to the local advice.
    void SetRecommendInScene();
    // The same for the build of that scheme number of the local hero and war level.
    void SetRecommendInScene(int32_t schemeId);
    // A ship purchase of the local player was noted (before the ship changes).
    void ChangeShip(int32_t nextShipId);

    std::map<int32_t, std::vector<int>> RecommentItemDic;
    std::vector<std::string> RecommentContent;
    int32_t CurrentIndex = 0;
    int32_t CurrentRoleid = -1;
    int32_t CurrentShipLevel = 0;
    // The registry index of the local player's hero; -1 without one.
    int32_t SelfWaroleIndex = -1;

  protected:
    void OnDestroy() override;
};

}  // namespace naval
