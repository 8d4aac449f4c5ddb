#pragma once

// The battle map as it is seen: the sea under the whole map and the map's
// wall polygons raised out of it (islands and the border as rock, reefs just
// awash, banks low). Built from the view's own copy of the level's walls when
// the scene starts; a model of the map from the art replaces it later.

#include <string>

#include "platform/engine/Component.h"

namespace naval {

class MapWalls;

class MapScenery final : public Component {
  public:
    // The map of the current war level, empty when there is none.
    static std::string CurrentMapName();
    // Builds the sea and the raised walls under this object; false without walls.
    bool Build(const MapWalls& walls);
    int WallCount() const { return walls_; }

  protected:
    void Start() override;

  private:
    int walls_ = 0;
};

}  // namespace naval
