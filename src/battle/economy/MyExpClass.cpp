/*
 * Raises a role's level against ExpManager's thresholds, where entry Level - 1 is the experience
 * needed to leave Level. Both ways up end in RaiseUpLevel, which calls the stored owner hook
 * before the event's listeners.
 */
#include "battle/economy/MyExpClass.h"

#include "battle/common/StateHasher.h"
#include "battle/economy/ExpManager.h"

namespace naval {

void MyExpClass::AddExp(int32_t value) {
    const ExpManager* table = ExpManager::Instance();
    const int32_t maxLevel = table != nullptr ? table->MaxLevel : 0;
    if (Level < maxLevel && Level >= 1 && static_cast<size_t>(Level - 1) < table->MaxExpList.size()) {
        const int32_t threshold = table->MaxExpList[static_cast<size_t>(Level - 1)];
        // Summed in 64 bits, so a large gain cannot overflow before the comparison.
        const int64_t sum = static_cast<int64_t>(CurrentExp) + value;
        if (sum < threshold) {
            CurrentExp = static_cast<int32_t>(sum);
        } else {
            // The remainder may already pass the next threshold; it waits for the next call, even
            // one that adds 0.
            CurrentExp = static_cast<int32_t>(sum - threshold);
            ++Level;
            RaiseUpLevel();
        }
    }
    // Raised with the full value even at the top level, where CurrentExp stays unchanged.
    AddExpEvent.Raise(value);
}

void MyExpClass::UpLevel() {
    const ExpManager* table = ExpManager::Instance();
    const int32_t maxLevel = table != nullptr ? table->MaxLevel : 0;
    if (Level < maxLevel) {
        ++Level;
        RaiseUpLevel();
    }
}

void MyExpClass::TellOwner(WarRole* owner, OwnerHook hook) {
    if (hook == nullptr || owner == nullptr) return;
    if (ownerHook_ == nullptr && UpLevelEvent.empty()) {
        owner_ = owner;
        ownerHook_ = hook;
        return;
    }
    UpLevelEvent.Add([owner, hook] { hook(*owner); });
}

void MyExpClass::RaiseUpLevel() {
    if (ownerHook_ != nullptr) ownerHook_(*owner_);
    UpLevelEvent.Raise();
}

}  // namespace naval
