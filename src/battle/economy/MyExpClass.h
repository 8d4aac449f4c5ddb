#pragma once

// A role's level and experience. Levels end at the level table's length
// (ExpManager); one call gains at most one level.

#include <cstdint>

#include "battle/common/StateHasher.h"
#include "battle/space/CallbackList.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

class WarRole;

class MyExpClass : public RecycledStorage<MyExpClass> {
  public:
    explicit MyExpClass(WarRole* owner) : warRoleceshi(owner) {}

    void AddExp(int32_t value);
    // One level more (timed level-up of buildings); experience untouched.
    void UpLevel();

    // Inline: two values, mixed in the role's walk without a call of their own.
    void Hash(StateHasher& h) const {
        StateHasher::OneWalk(h, [this](auto& s) {
            s.Label("Level");
            s.Add(Level);
            s.Label("CurrentExp");
            s.Add(CurrentExp);
        });
    }

    // The owner hears of every level first, before UpLevelEvent's listeners, as the first of them
    // would: a plain call, no listener storage per spawn. Only the first of a record whose event
    // has no listener yet is a call; any other is added to the event.
    using OwnerHook = void (*)(WarRole&);
    void TellOwner(WarRole* owner, OwnerHook hook);

    WarRole* warRoleceshi = nullptr;
    int32_t Level = 1;
    int32_t CurrentExp = 0;
    CallbackList<int32_t> AddExpEvent;
    CallbackList<> UpLevelEvent;

  private:
    void RaiseUpLevel();
    WarRole* owner_ = nullptr;
    OwnerHook ownerHook_ = nullptr;
};

}  // namespace naval
