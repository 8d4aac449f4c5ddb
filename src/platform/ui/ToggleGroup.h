#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace naval {

class Toggle;

// Keeps at most one of its toggles on; with allowSwitchOff clear, turning
// the one that is on off again is refused.
class ToggleGroup final : public Component {
  public:
    ToggleGroup();
    ~ToggleGroup() override;

    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* t, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    const std::vector<Toggle*>& toggles() const { return toggles_; }
    // Whether a group of that address is alive: a toggle's group may go first
    // (it need not sit above the toggle, and a disabled toggle is not registered).
    static bool Alive(const ToggleGroup* g);

    static void RegisterType();

  private:
    std::vector<Toggle*> toggles_;
};

}  // namespace naval
