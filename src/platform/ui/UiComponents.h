#pragma once

namespace naval {

// Registers every interface component type (and the tween and event links)
// with the component registry, so templates can make them. Safe to call
// more than once.
class UiComponents {
  public:
    static void RegisterAll();
};

}  // namespace naval
