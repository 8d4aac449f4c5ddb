#pragma once

// The battle map as it is seen: the sea under the whole map and the map's
// wall polygons raised out of it (islands and the border as rock, reefs just
// awash, banks low). The art's models of the sea and of the map's walls when
// both load; else built from the view's own copy of the level's walls. The
// sea's small waves travel: the view scrolls its wave texture every frame.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Vector4.h"

namespace naval {

class MapWalls;
class MeshRenderer;

class MapScenery final : public Component {
  public:
    // The map of the current war level, empty when there is none.
    static std::string CurrentMapName();
    // Builds the sea and the raised walls under this object; false without walls.
    bool Build(const MapWalls& walls);
    // Places the models "Model/Scene/Sea" and "Model/Scene/MapWalls_<map>"; false unless both load.
    bool PlaceModels(const std::string& map);
    int WallCount() const { return walls_; }
    // The sea's wave texture offset at `time` seconds, each part in [0, 1).
    static Vector4 WaveScroll(float time);
    // The renderer of the sea's surface (null before Start).
    MeshRenderer* SeaRenderer() const { return sea_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    int walls_ = 0;
    MeshRenderer* sea_ = nullptr;
};

}  // namespace naval
