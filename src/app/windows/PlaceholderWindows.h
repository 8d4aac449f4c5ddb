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
};

}  // namespace naval
