#pragma once

#include <string>
#include <vector>

namespace naval {

// Empty windows under the names of the harbour and battle screens, from the
// templates "UI/Prefab/<name>", so the scene start commands open real
// windows before those screens exist. The screens replace them by registering
// their own view and mediator classes under the same names.
class PlaceholderWindows {
  public:
    // The view class names that get a placeholder.
    static const std::vector<std::string>& ViewNames();
    // Registers the placeholder classes and a harbour start that loads the
    // tavern window "Drunkery" hidden.
    static void Register();
    // The template of an empty placeholder window of that name in that layer
    // (tests of this layer put it where a built screen's template would need
    // the screen's classes).
    static std::string StandInTemplate(const std::string& resourceName, int layer);
};

}  // namespace naval
