#include "battle/space/PathL.h"

#include <algorithm>
#include <atomic>

#include "battle/common/BattleCensus.h"
#include "battle/space/MAStar_Dll.h"
#include "battle/space/MapInfoMgr.h"
#include "battle/space/MapPathDate.h"
#include "battle/space/MapWalls.h"
#include "battle/space/TRoleMirrorMgr.h"

namespace naval {

bool PathL::CheckMapCollider2D(Vector2d start, Vector2d end) {
    const TRoleMirrorMgr& mirror = TRoleMirrorMgr::GetInstance();
    const MapWalls* walls = mirror.Walls();
    if (walls == nullptr) return true;
    return !walls
                ->Linecast(mirror.GetWorldPosition(start), mirror.GetWorldPosition(end),
                           TRoleMirrorMgr::RaycastMap2D)
                .has_value();
}

bool PathL::GetPath(IMoveControl* control, Vector2d start, Vector2d end) {
    if (!MAStar_Dll::BInit() || control == nullptr) return false;
    if ((end - start).magnitude() <= control->endReachedDistance2d()) {
        control->setStartMove(false);
        control->setTargetReached(true);
        control->OnDistanceTooSmall();
        return true;
    }
    MapInfoMgr& map = MapInfoMgr::GetInstance();
    if (!map.Isload()) return false;
    const Point s = map.GetPoint(start), e = map.GetPoint(end);
    Vector2d endPoint = end;
    // Orders come every few steps for every role: the route is built in storage kept between them.
    static std::vector<Point> route;
    route.clear();
    if (CheckMapCollider2D(start, end)) {
        route.push_back(s);
        route.push_back(e);
    } else {
        MapPathDate* cache = map.pCurrMapPathDate;
        const MapPathDate::StoredRoute* stored = cache ? cache->Find(s, e) : nullptr;
        if (stored != nullptr) {
            BattleCensus::Note(CensusCount::RouteCacheHits);
            if (stored->empty()) return false;  // known to have no route
            route.assign(stored->begin(), stored->end());
            if (!route.empty() && route.back() != e) endPoint = map.GetVector2dByPoint(route.back());
        } else {
            Point tempEnd = e;
            BattleCensus::Note(CensusCount::RouteSearches);
            const bool found = MAStar_Dll::GetPath(s, e, tempEnd, route);
            endPoint = map.GetVector2dByPoint(tempEnd);
            // A search cut off by the expansion limit says nothing about the
            // pair: caching it as "no route" would refuse every later order.
            if (cache && (found || MAStar_Dll::LastStop() != PlanStop::LimitReached))
                cache->Add(s, e, found ? std::span<const Point>(route) : std::span<const Point>());
            if (!found) return false;
        }
    }
    PathL* path = control->GetPathLObj();
    if (route.empty() || path == nullptr || !path->SetPath(route)) return false;
    path->SetEndPoint(endPoint);
    return true;
}

uint64_t PathL::NextStamp() {
    // One count for all paths (and threads): a path made anew never repeats an old one's value.
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

bool PathL::SetPath(std::span<const Point> route) {
    Clear();
    if (route.size() <= kShortRoute)
        std::copy(route.begin(), route.end(), m_shortPath.begin());
    else
        m_longPath.assign(route.begin(), route.end());
    m_size = route.size();
    m_reached = 1;
    Touch();
    return true;
}

void PathL::Clear() {
    m_longPath.clear();
    m_size = 0;
    m_reached = 0;
    CurrentIndex = 0;
    Touch();
}

Vector2d PathL::GetNextPosition2d() {
    const std::size_t i = static_cast<std::size_t>(m_reached);
    m_NextPosition2d = i < m_size ? MapInfoMgr::GetInstance().GetVector2dByPoint(Route()[i]) : endp;
    return m_NextPosition2d;
}

void PathL::AddAlreadyGo() {
    CurrentIndex = std::max(CurrentIndex + 1, 1);
    const int n = static_cast<int>(m_size);
    if (CurrentIndex >= n) CurrentIndex = n;
    // CurrentIndex is at most m_reached: a point not reached yet is the next one.
    if (CurrentIndex >= m_reached) {
        m_reached = CurrentIndex + 1;
        Touch();
    }
}

bool PathL::bArrive() const {
    return m_size == 0 || static_cast<std::size_t>(m_reached) >= m_size + 1;
}

}  // namespace naval
