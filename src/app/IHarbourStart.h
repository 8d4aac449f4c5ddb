#pragma once

namespace naval {

// What the harbour's start command needs of the harbour screens beyond
// opening windows by name: the tavern, loaded and kept hidden.
class IHarbourStart {
  public:
    virtual ~IHarbourStart() = default;
    virtual void AutoOpenDrunkery() = 0;
};

}  // namespace naval
