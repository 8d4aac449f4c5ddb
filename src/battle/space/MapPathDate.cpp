/*
 * Stores routes in nested maps keyed by start, then end, with one cache per map name, created on
 * first request.
 */
#include "battle/space/MapPathDate.h"

namespace naval {

// Declaration order matters: the map is destroyed before the arena and buffer it uses.
MapPathDate::MapPathDate()
    : m_reserved(std::make_unique<std::byte[]>(kReservedBytes)),
      m_arena(m_reserved.get(), kReservedBytes),
      m_MapPathDate(&m_arena) {}

void MapPathDate::Add(Point start, Point end, std::span<const Point> route) {
    // Inner maps and routes inherit the arena; regrowing a known pair's route leaves its old block
    // used until Clear.
    m_MapPathDate[start][end].assign(route.begin(), route.end());
}

MapPathDate::Route MapPathDate::GetPath(Point start, Point end, bool& bHave) const {
    const StoredRoute* stored = Find(start, end);
    bHave = stored != nullptr;
    if (stored == nullptr || stored->empty()) return std::nullopt;
    return std::vector<Point>(stored->begin(), stored->end());
}

const MapPathDate::StoredRoute* MapPathDate::Find(Point start, Point end) const {
    const auto s = m_MapPathDate.find(start);
    if (s == m_MapPathDate.end()) return nullptr;
    const auto e = s->second.find(end);
    return e == s->second.end() ? nullptr : &e->second;
}

void MapPathDate::Clear() {
    // Entries live in the arena, so they must be destroyed before its memory is released.
    m_MapPathDate.clear();
    m_arena.release();  // back to the reserved storage
}

MapPathDateMgr& MapPathDateMgr::GetInstance() {
    static MapPathDateMgr instance;
    return instance;
}

MapPathDate* MapPathDateMgr::GetMapPathDate(const std::string& mapName) {
    auto& slot = m_MapPathDateMgr[mapName];
    if (!slot) slot = std::make_unique<MapPathDate>();
    return slot.get();
}

void MapPathDateMgr::Clear() {
    for (auto& [name, cache] : m_MapPathDateMgr) cache->Clear();
    // Destroys the caches, so pointers from GetMapPathDate dangle afterwards.
    m_MapPathDateMgr.clear();
}

}  // namespace naval
