#pragma once

namespace naval {

// Registers the cameras, mesh renderers, particle systems and models with the
// component registry, and the model format (".glb") with the resource folder.
class RenderComponents {
  public:
    // `drawn` false: for a client that draws nothing, models load as their nodes alone.
    static void RegisterAll(bool drawn = true);
};

}  // namespace naval
