#pragma once

namespace naval {

class GameObject;

// Which physics layers may touch, from the build's settings asset.
class LayerCollisionMatrix {
  public:
    // True when the settings asset cannot be loaded; otherwise the negation
    // of the pair's ignore flag.
    static bool CollisionEnabled(int layerA, int layerB);
    // The same for the two objects' engine layers.
    static bool CollisionEnabled(const GameObject* a, const GameObject* b);
};

}  // namespace naval
