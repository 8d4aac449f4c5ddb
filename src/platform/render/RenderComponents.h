#pragma once

namespace naval {

// Registers the cameras, mesh renderers and particle systems with the component registry.
class RenderComponents {
  public:
    static void RegisterAll();
};

}  // namespace naval
