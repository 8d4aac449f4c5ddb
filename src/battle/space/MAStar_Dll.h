#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/space/AStarRoutePlanner.h"

namespace naval {

class MapInfoTable;

// The planner of one loaded map.
class AStar {
  public:
    void AStarInit(int Xcout, int Zcout, const std::vector<Point>& obstacles);
    bool BInit() const { return bInit; }
    // None when not initialised or when no route was found.
    std::optional<std::vector<Point>> GetPath(Point start, Point end, Point& tempEnd);
    // The same into `route` (kept storage); false, with `route` empty, when there is none.
    bool GetPath(Point start, Point end, Point& tempEnd, std::vector<Point>& route);
    AStarRoutePlanner* Planner() { return aStarRoutePlanner.get(); }

  private:
    std::unique_ptr<AStarRoutePlanner> aStarRoutePlanner;
    bool bInit = false;
};

// The battle's path finder: the map grid and its planner.
class MAStar_Dll {
  public:
    // Loads the map grid and builds its planner; false (logged) when the map
    // does not load, and the battle set-up must stop then.
    static bool MAStarInit(const std::string& mapName);
    // From given grid rows (tests, tools).
    static bool MAStarInit(const std::string& mapName, const std::vector<MapInfoTable>& rows);
    static bool BInit();
    static std::optional<std::vector<Point>> GetPath(Point start, Point end, Point& tempEnd);
    static bool GetPath(Point start, Point end, Point& tempEnd, std::vector<Point>& route);
    // Why the last search ended (a cache must not keep a search that only ran out of steps).
    static PlanStop LastStop();
    static AStar* Current() { return m_AStar.get(); }
    static void Reset() { m_AStar.reset(); }

  private:
    static bool BuildPlanner(const std::string& mapName);
    static inline std::unique_ptr<AStar> m_AStar;
};

}  // namespace naval
