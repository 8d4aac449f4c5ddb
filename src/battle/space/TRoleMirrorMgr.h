#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "battle/space/MapWalls.h"
#include "math/Vector2d.h"

namespace naval {

// The mirror space of the map walls: the current map's wall polygons, the
// mapping of battle-plane points into it and the three layer masks of the
// wall queries. Walls are kept in battle-plane coordinates and tested in
// FInt, so the mapping is a shift by the configured offsets (zero unless set).
class TRoleMirrorMgr {
  public:
    static constexpr std::uint32_t RaycastMapAndShallow2D = MapWalls::RaycastMapAndShallow2D;
    static constexpr std::uint32_t RaycastMap2D = MapWalls::RaycastMap2D;
    static constexpr std::uint32_t RaycastMap2D_NoAttack = MapWalls::RaycastMap2D_NoAttack;

    static TRoleMirrorMgr& GetInstance();
    // Drops the instance (the battle's scene objects are released).
    static void Release();
    static int MakeId() { return MirrorId++; }

    // Loads "MapWalls/<map>"; false (reported) when missing.
    bool LoadWalls(const std::string& mapName);
    void SetWalls(std::optional<MapWalls> walls) { walls_ = std::move(walls); }
    const MapWalls* Walls() const { return walls_ ? &*walls_ : nullptr; }

    // (mx + rx, my + ry): where the mirror space sits.
    void SetOffsets(Vector2d mirrors, Vector2d roleMirror) {
        mirrors_ = mirrors;
        roleMirror_ = roleMirror;
    }
    Vector2d GetWorldPosition2(Vector2d p) const {
        return Vector2d((p.x + mirrors_.x) + roleMirror_.x, (p.y + mirrors_.y) + roleMirror_.y);
    }
    Vector2d GetWorldPosition(Vector2d p) const {
        const Vector2d w = GetWorldPosition2(Vector2d(-p.x, p.y));
        return Vector2d(-w.x, w.y);
    }

  private:
    std::optional<MapWalls> walls_;
    Vector2d mirrors_, roleMirror_;
    static inline int MirrorId = 2000;
};

}  // namespace naval
