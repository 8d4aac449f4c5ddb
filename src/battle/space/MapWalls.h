#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "math/Vector2d.h"

namespace naval {

// The wall polygons of one map in battle-plane coordinates, with ray, line
// and point queries computed in FInt, so every client gets the same answer.
// Besides the map's fixed walls it holds movable bodies (the blocking bodies
// of scene objects); every query sees both.
class MapWalls {
  public:
    // Collider layers of the walls, as bits of a layer mask.
    enum Layer : std::uint32_t {
        LayerMap = 1u << 0,          // "RaycastMap2D": islands and the border
        LayerShallow = 1u << 1,      // "RaycastShallow2D": reefs
        LayerShallowWall = 1u << 2,  // "RaycastShallow2D_wall": banks
    };
    static constexpr std::uint32_t RaycastMapAndShallow2D = LayerMap | LayerShallow | LayerShallowWall;
    static constexpr std::uint32_t RaycastMap2D = LayerMap | LayerShallow;
    static constexpr std::uint32_t RaycastMap2D_NoAttack = LayerMap | LayerShallowWall;

    struct Wall {
        std::uint32_t layer = 0;
        std::string id;
        std::vector<Vector2d> corners;  // counter-clockwise, not closed
        Vector2d min, max;
    };
    struct Hit {
        Vector2d point;
        Vector2d normal;  // unit, facing the caster
        FInt fraction;    // along the cast, 0 … 1
        int wall = -1;    // index into Walls(); -1 for a body
        int body = -1;    // key into Bodies(); -1 for a map wall
    };
    // A movable wall: its outline about its origin, and where the origin stands
    // (placed is the outline moved there).
    struct Body {
        std::vector<Vector2d> outline;
        Vector2d at;
        Wall placed;
    };

    // "<layer> TAB <id> TAB x,z x,z ..." per line, "#" comments. Bad lines are
    // reported with their line number and skipped.
    static std::optional<MapWalls> Parse(std::string_view text, const std::string& where);
    // "MapWalls/<map>" from the resource folder; none (reported) when missing.
    static std::optional<MapWalls> Load(const std::string& mapName);
    static std::uint32_t LayerOf(std::string_view name);

    const std::vector<Wall>& Walls() const { return walls_; }

    // A body on the layer with at least three outline corners, standing at `at`; its key,
    // -1 without a layer or with too few corners. Keys count up and are never reused.
    int AddBody(std::uint32_t layer, std::string id, std::vector<Vector2d> outline, Vector2d at);
    // False for an unknown key.
    bool MoveBody(int body, Vector2d at);
    bool RemoveBody(int body);
    const std::map<int, Body>& Bodies() const { return bodies_; }
    // Takes over the other's bodies and its key counter (the map's walls are reloaded).
    void TakeBodies(MapWalls&& other);

    // First wall edge on the segment a → b; a start inside a wall hits at a.
    std::optional<Hit> Linecast(Vector2d a, Vector2d b, std::uint32_t mask) const;
    // Along direction (any length but zero) for distance.
    std::optional<Hit> Raycast(Vector2d origin, Vector2d direction, FInt distance, std::uint32_t mask) const;
    // True when no wall on the mask comes near enough for any Raycast from origin for up to
    // distance to hit, along direction or any direction whose larger component is as large (its
    // reverse, its perpendiculars); false says nothing.
    bool OutOfReach(Vector2d origin, Vector2d direction, FInt distance, std::uint32_t mask) const {
        return !MayReach(origin, direction, distance, mask);
    }
    bool OverlapPoint(Vector2d p, std::uint32_t mask) const;
    // True when no wall or body on the mask has its bounding box overlap the box lo … hi (both
    // corners inside), so that OverlapPoint is false for every point in it; false says nothing.
    bool BoxClear(Vector2d lo, Vector2d hi, std::uint32_t mask) const;

  private:
    static bool Inside(const Wall& w, Vector2d p);
    // False only when no box on the mask comes within the square of half side `distance` (with
    // room for rounding) about the origin, so no cast from there that far along the direction
    // normalized can hit.
    bool MayReach(Vector2d origin, Vector2d direction, FInt distance, std::uint32_t mask) const;
    static void Bound(Wall& w);
    // Every wall and body on the mask, map walls first, bodies by key; f returns false to stop.
    template <class F>
    void ForEach(std::uint32_t mask, F&& f) const;
    // Rebuilds boxes_ after the walls or bodies change.
    void IndexBoxes();

    // The boxes of every wall and body in ForEach order, side by side: a cast rejects most of
    // them on their box alone, so it reads them without following each wall.
    struct Box {
        Vector2d min, max;
        std::uint32_t layer = 0;
        int wall = -1;  // index into walls_, or -1 for a body
        int body = -1;  // key into bodies_, or -1 for a wall
    };

    std::vector<Wall> walls_;
    std::map<int, Body> bodies_;
    std::vector<Box> boxes_;
    int nextBody_ = 0;
};

}  // namespace naval
