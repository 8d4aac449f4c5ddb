#pragma once

#include <string>

namespace naval {

// What the window manager tells the tutorial: a window of this resource name
// was opened. The tutorial installs itself through AppHooks.
class INoviceGuide {
  public:
    virtual ~INoviceGuide() = default;
    virtual void AddGuideList(const std::string& resourceName) = 0;
};

}  // namespace naval
