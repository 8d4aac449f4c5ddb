#pragma once

// Finds heroes inside trigger areas by distance while the physics engine
// switch is off (with it on, the world's contacts report them). Runs inside
// the lockstep step every stepOver-th frame, in FInt.

#include <cstddef>
#include <memory>
#include <vector>

namespace naval {

class BodyBehaviour;
class IHeroRegistry;

class TriggerManager {
  public:
    // The shared instance, made on first use.
    static TriggerManager* GetInstance();
    // The shared instance if there is one, without making it.
    static TriggerManager* CurrentInstance();
    // Drops the shared instance (battle tear-down): the next one starts empty.
    static void Clear();

    // The role layer installs the battle's heroes; not owned.
    static void SetHeroRegistry(const IHeroRegistry* registry);

    // Appended in registration order; a body added twice is tested twice.
    void AddTrigger(BodyBehaviour* body);
    // A destroyed body leaves the list.
    void RemoveTrigger(BodyBehaviour* body);
    // One distance pass: every hero against every registered trigger body.
    void Logic();
    void Release() {}

    std::vector<BodyBehaviour*> triggerList() const;
    // What triggerList() holds, without making it: its length, and f(body) for each in order.
    size_t TriggerCount() const {
        size_t n = 0;
        for (const BodyBehaviour* b : triggerList_) n += b != nullptr ? 1 : 0;
        return n;
    }
    template <class F>
    void ForEachTrigger(F&& f) const {
        for (const BodyBehaviour* b : triggerList_)
            if (b != nullptr) f(b);
    }

  private:
    std::vector<BodyBehaviour*> triggerList_;
    bool passing_ = false;
    std::vector<int> heroes_;  // the pass's heroes, kept between frames
};

}  // namespace naval
