#pragma once

namespace naval {

// Registers the cameras, mesh renderers, particle systems and models with the
// component registry, and the model format (".glb") with the resource folder.
class RenderComponents {
  public:
    // `drawn` false: for a client that draws nothing, models load as their nodes alone from now
    // on; true: whole again.
    static void RegisterAll(bool drawn);
    // The same, models loading as last told (whole until told otherwise).
    static void RegisterAll();
};

}  // namespace naval
