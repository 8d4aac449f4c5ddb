#pragma once

// A unit's shields. The unit makes it with its other modules; the shield
// rules fill it in.

namespace naval {

class StateHasher;
class Unit;

class AdsorbModule {
  public:
    explicit AdsorbModule(Unit* owner) : owner_(owner) {}
    Unit* Owner() const { return owner_; }
    void Hash(StateHasher&) const {}

  private:
    Unit* owner_;
};

}  // namespace naval
