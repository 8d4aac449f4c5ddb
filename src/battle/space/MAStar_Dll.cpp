/*
 * Turns the loaded map grid into a route planner and passes route requests on to it. Set-up has a
 * fixed order: the grid singleton loads the map, then a new planner is built from its size and
 * obstacles and replaces the shared one. Requests made before that, or with start equal to end,
 * give no route.
 */
#include "battle/space/MAStar_Dll.h"

#include "battle/space/MapInfoMgr.h"
#include "platform/engine/Debug.h"

namespace naval {

void AStar::AStarInit(int Xcout, int Zcout, const std::vector<Point>& obstacles) {
    // The planner takes the Z count first, the reverse of this method's own parameter order.
    aStarRoutePlanner = std::make_unique<AStarRoutePlanner>(Zcout, Xcout);
    aStarRoutePlanner->Initialize(obstacles);
    bInit = true;
}

std::optional<std::vector<Point>> AStar::GetPath(Point start, Point end, Point& tempEnd) {
    std::vector<Point> route;
    if (!GetPath(start, end, tempEnd, route)) return std::nullopt;
    return route;
}

bool AStar::GetPath(Point start, Point end, Point& tempEnd, std::vector<Point>& route) {
    route.clear();
    if (!aStarRoutePlanner || !bInit) return false;
    aStarRoutePlanner->Plan(start, end, tempEnd, route);
    // Success is read from the route itself: a search that leaves it empty counts as no route.
    return !route.empty();
}

bool MAStar_Dll::MAStarInit(const std::string& mapName) {
    MapInfoMgr::GetInstance().SetCurrentMap(mapName);
    return BuildPlanner(mapName);
}

bool MAStar_Dll::MAStarInit(const std::string& mapName, const std::vector<MapInfoTable>& rows) {
    MapInfoMgr::GetInstance().SetCurrentMap(mapName, rows);
    return BuildPlanner(mapName);
}

bool MAStar_Dll::BuildPlanner(const std::string& mapName) {
    MapInfoMgr& map = MapInfoMgr::GetInstance();
    // A failed load returns before m_AStar is touched, so the planner of an earlier map stays in
    // place and BInit() can still be true.
    if (!map.Isload()) {
        Debug::LogError("battle set-up stops: the grid of map \"" + mapName + "\" did not load");
        return false;
    }
    auto a = std::make_unique<AStar>();
    a->AStarInit(map.GetXBlockNum(), map.GetZBlockNum(), map.GetObstaclePoints());
    m_AStar = std::move(a);
    return true;
}

bool MAStar_Dll::BInit() {
    return m_AStar && m_AStar->BInit();
}

std::optional<std::vector<Point>> MAStar_Dll::GetPath(Point start, Point end, Point& tempEnd) {
    if (!m_AStar || !m_AStar->BInit() || start == end) return std::nullopt;
    return m_AStar->GetPath(start, end, tempEnd);
}

bool MAStar_Dll::GetPath(Point start, Point end, Point& tempEnd, std::vector<Point>& route) {
    route.clear();
    if (!m_AStar || !m_AStar->BInit() || start == end) return false;
    return m_AStar->GetPath(start, end, tempEnd, route);
}

PlanStop MAStar_Dll::LastStop() {
    if (!m_AStar || m_AStar->Planner() == nullptr) return PlanStop::NoRoute;
    return m_AStar->Planner()->LastStop();
}

}  // namespace naval
