#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "battle/space/MapWalls.h"
#include "math/Vector2d.h"
#include "math/Vector3d.h"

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

    TRoleMirrorMgr() : serial_(++lastSerial_) {}

    // Inline: every wall ray of a move asks for it.
    static TRoleMirrorMgr& GetInstance() {
        if (!instance_) [[unlikely]]
            return Make();
        return *instance_;
    }
    // The instance, or null without making one.
    static TRoleMirrorMgr* CurrentInstance() { return instance_.get(); }
    // Drops the instance (the battle's scene objects are released).
    static void Release();
    // Different for every instance of the process: a body key is only good for
    // the instance that gave it.
    std::uint64_t Serial() const { return serial_; }
    static int MakeId() { return MirrorId++; }

    // Loads "MapWalls/<map>"; false (reported) when missing. Bodies stay.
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
    // Where a body must stand in the mirror space to block at the battle-plane
    // point p: bodies share the frame of the wall polygons, so p is shifted
    // like a query point. z is the space's depth, -1, which no query reads.
    Vector3d GetlocalMirrorPosition(Vector2d p) const {
        const Vector2d w = GetWorldPosition(p);
        return Vector3d(w.x, w.y, -FInt::One);
    }

    // Blocking bodies of scene objects (see MapWalls::AddBody); a body made
    // before the map's walls load is kept when they do.
    int AddBody(std::uint32_t layer, std::string id, std::vector<Vector2d> outline, Vector2d at);
    bool MoveBody(int body, Vector2d at);
    bool RemoveBody(int body);

  private:
    static TRoleMirrorMgr& Make();
    static std::unique_ptr<TRoleMirrorMgr> instance_;

    std::optional<MapWalls> walls_;
    std::uint64_t serial_;
    static inline std::uint64_t lastSerial_ = 0;
    Vector2d mirrors_, roleMirror_;
    static inline int MirrorId = 2000;
};

}  // namespace naval
