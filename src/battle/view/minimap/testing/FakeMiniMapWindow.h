#pragma once

// A minimap window for tests: it keeps the icons and their places by id.
// Header-only.

#include <cstdint>
#include <map>

#include "battle/view/minimap/MiniMapController.h"

namespace naval::testing {

// A minimap window of 512 x 320 units over a 256 x 160 world from the origin: local = (world -
// the map's middle) x 2.
class FakeMiniMapWindow final : public IMiniMapWindow {
  public:
    bool CreateElementIcon(int32_t id, MiniMapElementIconType type) override {
        if (type == MiniMapElementIconType::Empty) return false;
        icons[id] = type;
        return true;
    }
    void UpdateElementIcon(int32_t id, MiniMapElementIconType type) override { icons[id] = type; }
    void DestroyElementIcon(int32_t id) override {
        icons.erase(id);
        places.erase(id);
    }
    bool HasElementIcon(int32_t id) const override { return icons.count(id) != 0; }
    void SetElementIconPosition(int32_t id, Vector3 local) override { places[id] = local; }
    Vector3 MapSize() const override { return {256.0f, 0.0f, 160.0f}; }
    Vector2 MiniMapSize() const override { return {512.0f, 320.0f}; }

    std::map<int32_t, MiniMapElementIconType> icons;
    std::map<int32_t, Vector3> places;
};

}  // namespace naval::testing
