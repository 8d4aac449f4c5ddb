#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/space/GridType.h"

namespace naval {

// Routes between cell pairs of one map, including pairs known to have none.
class MapPathDate {
  public:
    using Route = std::optional<std::vector<Point>>;

    void Add(Point start, Point end, Route route) { m_MapPathDate[start][end] = std::move(route); }
    bool BHavePath(Point start, Point end) const;
    // The stored entry (none when it records no route, or when there is none: see bHave).
    Route GetPath(Point start, Point end, bool& bHave) const;
    // The stored answer for the pair without copying it; null when the pair is not known.
    const Route* Find(Point start, Point end) const;
    void Clear() { m_MapPathDate.clear(); }

  private:
    std::map<Point, std::map<Point, Route>> m_MapPathDate;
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
