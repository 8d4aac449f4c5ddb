#pragma once

namespace naval {

// Whether the developer tools are reachable (the client's --developer flag):
// the developer command window, the local chat commands, the test grants.
class DeveloperMode {
  public:
    static bool Enabled() { return enabled_; }
    static void Set(bool on) { enabled_ = on; }

  private:
    static inline bool enabled_ = false;
};

}  // namespace naval
