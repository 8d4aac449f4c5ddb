#pragma once

#include <string>

#include "battle/space/IMarchRole.h"

namespace naval {

// What zone detection and the zone registries need of a battle role (the
// role system implements it).
class IZoneRole : public IMarchRole {
  public:
    virtual int GetRoleIndex() const = 0;
    // True while the role follows an explicit order instead of its lane.
    virtual bool bMarchPath() const = 0;
    virtual void SetMarthNextPos(Vector2d next) = 0;
    virtual void SetMarthNowID(const std::string& id) = 0;
};

}  // namespace naval
