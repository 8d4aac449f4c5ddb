#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/space/GridType.h"
#include "foundation/tables/WarRoleOwn.h"
#include "math/Vector2d.h"

namespace naval {

class IMarchRole;
class MapPathDate;
class MapInfoTable;

// The grid of the current battle map: what each cell is, who owns it, its
// centre, the obstacle cells and the soldier lane points. Loaded once at
// battle set-up from "Scenes/MapInfoTable"; read-only afterwards.
class MapInfoMgr {
  public:
    static constexpr int kKindCount = 11;

    // Inline: the step asks for the grid a few hundred times a frame.
    static MapInfoMgr& GetInstance() {
        if (!instance_) [[unlikely]]
            return Make();
        return *instance_;
    }
    // Drops the instance; the next GetInstance starts empty.
    static void Clear();

    void SetCurrentMap(const std::string& name);
    // From given rows (tests, tools).
    void SetCurrentMap(const std::string& name, const std::vector<MapInfoTable>& rows);
    // From the rows of the table manager.
    bool ImportMapInfo(const std::string& name);
    // From given rows (tests, tools); same rules.
    bool ImportMapInfo(const std::string& name, const std::vector<MapInfoTable>& rows);
    bool Isload() const { return bload; }
    // Changes whenever what the cells answer may have changed (a load, another instance): a
    // caller may keep an answer for a position while it stays the same.
    std::uint64_t Serial() const { return serial_; }
    const std::string& CurrentName() const { return m_CurrentName; }

    Point GetPoint(Vector2d v2d) const;
    Vector2d GetVector2dByPoint(Point point) const;
    GridType GetPointType(Vector2d v2d) const;
    GridType GetPointType(Point p) const;
    int GetGridID(Vector2d v2d) const;
    int GetRegionID(Vector2d v2d) const;
    std::optional<std::string> GetMarchPathID(Vector2d v2d) const;
    WarRoleOwn GetOwn(GridType type, int id) const;
    const std::vector<Point>& GetObstaclePoints() const { return m_obstaclePoints; }
    int GetXBlockNum() const { return m_XBlockNum; }
    int GetZBlockNum() const { return m_ZBlockNum; }
    Vector2d GetGridSize() const { return m_Gridsize_2d; }
    Vector2d GetStartPos() const { return m_StartPos_2d; }
    const std::map<GridType, std::vector<int>>& GetTypeIDDic() const { return TypeIDDic; }
    std::vector<int> GetTowerIdList() const;
    std::vector<int> GetRegionIdList() const;
    const std::map<int, Point>& GetMarchPathPointDic() const { return m_MarchPathPointDic; }
    const std::map<std::string, Vector2d>& GetMarchPathDic() const { return m_MarchPathDic; }
    const std::map<int, std::vector<int>>& GetMarchLanes() const { return m_m_MarchPathDic2; }
    // The columns of lane `line`'s points 1, 2, … in order, up to the first missing one: keys
    // line * 1000 + 10 * i of GetMarchPathPointDic(). Worked out with the load (a role's nearest
    // lane point is looked for every frame).
    const std::vector<int>& LaneColumns(int line) const;
    // The lane point whose id is written exactly "<lane>_<point>" in decimal; null for none.
    const Vector2d* LanePoint(int lane, int point) const;
    // Next lane point for a role standing at v2d; v2d itself when there is none.
    Vector2d GetNextMarchPathPos(Vector2d v2d, WarRoleOwn own, std::string& NowId, bool& bOver) const;
    // Next (sign) or previous lane point of a role on lane nlineID.
    Vector2d GetNextMarchPathPos(IMarchRole* pRole, bool sign, int nlineID) const;

    // The path cache of the loaded map, bound at load.
    MapPathDate* pCurrMapPathDate = nullptr;

  private:
    bool InGrid(int x, int z) const { return x >= 0 && x < m_XBlockNum && z >= 0 && z < m_ZBlockNum; }
    std::size_t Cell(int x, int z) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(m_ZBlockNum) +
               static_cast<std::size_t>(z);
    }
    // One grid axis: the offsets from the grid's start at which the truncated quotient of offset by
    // cell size reaches 1, 2, … blocks - 1. The quotient only grows with the offset, so counting
    // the steps at or below an offset gives the clamped cell index without the two divisions per
    // look (every role looks every frame).
    struct Axis {
        bool exact = false;  // built; otherwise the division answers
        int blocks = 0;
        std::vector<int64_t> steps;
        uint64_t inverse = 0;  // 2^64 / size, for a first guess
        int Index(int64_t offset) const;
    };
    static Axis MakeAxis(FInt size, int blocks);
    void BuildLaneColumns();
    static int ClampedIndex(FInt offset, FInt size, int blocks);

    std::size_t CellOf(Vector2d v2d) const {
        const Point p = GetPoint(v2d);
        return Cell(p.X, p.Y);
    }

    static std::uint64_t NextSerial();

    std::string m_CurrentName;
    std::uint64_t serial_ = NextSerial();
    bool bload = false;
    int m_XBlockNum = 0;
    int m_ZBlockNum = 0;
    Vector2d m_Gridsize_2d;
    Vector2d m_StartPos_2d;
    Axis m_AxisX, m_AxisZ;
    // Cell arrays, column-major: index X * m_ZBlockNum + Y.
    std::vector<GridType> TypeArray;
    std::vector<int> IdArray;
    std::vector<std::optional<std::string>> MarchPathArray;
    std::vector<int> m_TowerArray;
    std::vector<int> m_RegionArray;
    std::vector<Vector2d> m_PointToV2dArray;
    std::array<std::map<int, WarRoleOwn>, kKindCount> TypeIdAndOwnArray;
    std::vector<Point> m_obstaclePoints;
    std::map<GridType, std::vector<int>> TypeIDDic;
    std::map<std::string, Vector2d> m_MarchPathDic;
    std::map<int, Point> m_MarchPathPointDic;
    std::map<int, std::vector<int>> m_m_MarchPathDic2;
    // Derived from the lane dictionaries above, emptied with them.
    std::map<int, std::vector<int>> laneColumns_;
    std::map<std::pair<int, int>, Vector2d> lanePoints_;

    static MapInfoMgr& Make();
    static std::unique_ptr<MapInfoMgr> instance_;
};

}  // namespace naval
