#pragma once

#include <vector>

#include "math/Vector2d.h"

namespace naval {

class GameObject;

// What the trigger manager needs of the battle's role registry (installed by
// the role layer with TriggerManager::SetHeroRegistry).
class IHeroRegistry {
  public:
    struct Hero {
        GameObject* gameObject = nullptr;  // the role's scene object
        Vector2d point;                    // the position of its unit's body
    };

    virtual ~IHeroRegistry() = default;
    // Role indices of all heroes, in the order they were added, into `out` (cleared first): a
    // copy, since trigger callbacks may change the list while the caller walks it, into the
    // caller's buffer, which it keeps from frame to frame.
    virtual void heroList(std::vector<int>& out) const = 0;
    // False when the index names no role.
    virtual bool GetWarRole(int roleIndex, Hero& out) const = 0;
};

}  // namespace naval
