#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "math/FInt.h"
#include "platform/engine/Component.h"

namespace naval {

class WarRole;

// Tags the enemies near the player's ship and, once started, waits until
// every tagged one is gone; then ends the waiting guide event.
class WarSituation final : public Component {
  public:
    // Target kinds: 0 soldiers, 1 monsters, 2 or more any role.
    static constexpr int kEnemyTagEffect = 1001;
    static constexpr int kMonsterTagEffect = 1002;

    // The tagged targets' registry indices.
    std::vector<int32_t> TargetList;
    std::vector<int32_t> roleList;
    bool bAlldie = false;
    int EventID = -1;
    bool bStartCheck = false;
    // How an ended wait is reported (the guide's registry by default).
    std::function<void(int eventId)> onAllGone;

    void Init();
    void ShowSignAndRecord(int kind, int range);
    static bool InRange(const WarRole& own, const WarRole& target, int range);
    void ShowSign(WarRole* role);
    void CheckRoleList();
    void StartCheck(int eventId);
    void DestroySelf();
    // This watcher's handle for the guide.
    int handle() const { return handle_; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    int handle_ = 0;
};

}  // namespace naval
