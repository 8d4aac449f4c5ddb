#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "battle/space/GridType.h"

namespace naval {

// Routes between cell pairs of one map, including pairs known to have none. Entries are never
// dropped: a pair met again takes its stored route and ends on the exact target, where a fresh
// search ends on the goal cell's centre, so forgetting a pair would change later orders. The
// entries live in storage taken when the map's cache is made, so that a new pair inside the step
// reaches the heap only once that storage is used up.
class MapPathDate {
  public:
    using Route = std::optional<std::vector<Point>>;
    // A stored entry: the route, or empty when the pair is known to have none (a found route
    // always holds at least its two ends).
    using StoredRoute = std::pmr::vector<Point>;
    static constexpr std::size_t kReservedBytes = 64 * 1024;

    MapPathDate();
    MapPathDate(const MapPathDate&) = delete;
    MapPathDate& operator=(const MapPathDate&) = delete;

    // An empty route records that the pair has none.
    void Add(Point start, Point end, std::span<const Point> route);
    bool BHavePath(Point start, Point end) const { return Find(start, end) != nullptr; }
    // The stored entry (none when it records no route, or when there is none: see bHave).
    Route GetPath(Point start, Point end, bool& bHave) const;
    // The stored entry for the pair without copying it; null when the pair is not known.
    const StoredRoute* Find(Point start, Point end) const;
    void Clear();

  private:
    std::unique_ptr<std::byte[]> m_reserved;
    std::pmr::monotonic_buffer_resource m_arena;
    std::pmr::map<Point, std::pmr::map<Point, StoredRoute>> m_MapPathDate;
};

// The path caches of all maps, by map name.
class MapPathDateMgr {
  public:
    static MapPathDateMgr& GetInstance();
    MapPathDate* GetMapPathDate(const std::string& mapName);
    void Clear();

  private:
    std::map<std::string, std::unique_ptr<MapPathDate>> m_MapPathDateMgr;
};

}  // namespace naval
