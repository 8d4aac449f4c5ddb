#pragma once

namespace naval {

// Registers the cameras, mesh renderers, particle systems and models with the
// component registry, and the model format (".glb") with the resource folder.
class RenderComponents {
  public:
    static void RegisterAll();
};

}  // namespace naval
