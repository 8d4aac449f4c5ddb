#pragma once

namespace naval {

// Installs the tutorial's windows (the dialogue window, the highlight window
// and the text tooltip) in place of their stand-ins. Call at start-up after
// the stand-in windows are registered.
class GuideWindows {
  public:
    static void Register();
    static void RegisterComponents();
};

}  // namespace naval
