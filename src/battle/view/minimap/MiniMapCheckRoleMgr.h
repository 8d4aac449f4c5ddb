#pragma once

// The minimap's pings and pins: team signals, the warning that an own
// building is hurt (rate-limited: one ping per interval of combat time for
// the whole battle), capture-point icons and the pins of spawned roles. Calls
// come from inside the logic step; they read the simulation and write only
// minimap state. Made on first use in a battle, dropped by its teardown.

#include <cstdint>
#include <functional>

#include "battle/view/minimap/MiniMapTypes.h"
#include "platform/engine/Vector3.h"

namespace naval {

class MiniMapCheckRoleMgr {
  public:
    static MiniMapCheckRoleMgr& GetInstance();
    static MiniMapCheckRoleMgr* CurrentInstance();
    static void Clear();
    // The HUD's prompt for a team signal (signal type, player id); the app binds the signal bridge.
    static std::function<void(int32_t signalType, int32_t playerId)>& SetRightUpSignal();

    // Team-signal form: a ping at the signalling player's role, on this client only for its own camp.
    void AddSignal(int32_t signalType, int32_t playerId);
    // Icon form: the caller's id; with blimit only when the limiter is armed.
    void AddSignal(int32_t id, Vector3 position, MiniMapElementIconType type, bool blimit, bool bUI);
    // Role form: a pin at the role of that registry index; its id, or -1 without a role.
    int32_t AddSignal(int32_t roleIndex);
    void SetDeleMiniIconSignlById(int32_t id);
    // The limiter is armed again once its interval has passed (the minimap window, once per frame).
    void ReArm();
    void Logic() { ReArm(); }
    void SignalLogic() { ReArm(); }

    bool addSignal = true;
    int32_t m_nCurUerTime = 0;
    int32_t m_nEndTime = 0;
};

}  // namespace naval
