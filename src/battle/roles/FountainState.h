#pragma once

namespace naval {

// Whether a role stands inside its side's fountain ring: switched by the fountain unit's
// trigger, read by the unit, which adds the fountain buff in every step while it is on. Apart
// from bInFountain, which follows the fountain cells of the map.
class FountainState {
  public:
    bool On() const { return _onFountain; }
    void Enter() { _onFountain = true; }
    void Exit() { _onFountain = false; }

  private:
    bool _onFountain = false;
};

}  // namespace naval
