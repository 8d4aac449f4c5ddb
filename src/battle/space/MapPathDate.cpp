#include "battle/space/MapPathDate.h"

namespace naval {

bool MapPathDate::BHavePath(Point start, Point end) const {
    const auto s = m_MapPathDate.find(start);
    return s != m_MapPathDate.end() && s->second.count(end) != 0;
}

MapPathDate::Route MapPathDate::GetPath(Point start, Point end, bool& bHave) const {
    const Route* stored = Find(start, end);
    bHave = stored != nullptr;
    return stored != nullptr ? *stored : std::nullopt;
}

const MapPathDate::Route* MapPathDate::Find(Point start, Point end) const {
    const auto s = m_MapPathDate.find(start);
    if (s == m_MapPathDate.end()) return nullptr;
    const auto e = s->second.find(end);
    return e == s->second.end() ? nullptr : &e->second;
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
    m_MapPathDateMgr.clear();
}

}  // namespace naval
