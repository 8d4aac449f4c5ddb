#pragma once

// The live skill objects of one battle, in order of registration. The battle
// loop steps them once per logic frame (after the projectiles, before the drop
// boxes); a unit's death stops those of its objects that end with it; the
// teardown stops and drops them all. One manager per battle (its UnitServices
// holds it), so two battles in one process never share objects.

#include <cstddef>
#include <memory>
#include <vector>

#include "battle/attributes/ActionUtil.h"

namespace naval {

class Protuct;
class StateHasher;
class Unit;

class ProtuctManager {
  public:
    ProtuctManager();
    ~ProtuctManager();
    ProtuctManager(const ProtuctManager&) = delete;
    ProtuctManager& operator=(const ProtuctManager&) = delete;

    // Takes the object and appends it (once); returns it, or null for none.
    Protuct* Add(std::unique_ptr<Protuct> item);
    // Steps every live object in list order, objects registered during the pass included;
    // then drops the finished ones.
    void FixedUpdate();
    // Ends the live objects of that owner that end with it; the next pass drops them.
    void Stop(const Unit* unit);
    // Battle end: ends every object, last first, and drops them.
    void Clear();

    size_t Count() const { return protuctList.size(); }
    Protuct* At(size_t i) const { return protuctList[i].get(); }
    void Hash(StateHasher& h) const;
    // The units as the objects stepped so far in this pass left them: shared by the mines' searches.
    TargetSnapshot& Targets() { return targets_; }

  private:
    std::vector<std::unique_ptr<Protuct>> protuctList;
    TargetSnapshot targets_;
};

}  // namespace naval
