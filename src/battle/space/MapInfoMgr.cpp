/*
 * Turns the rows of one map into flat per-cell arrays and lookup maps for owners and lane points,
 * then answers position, cell and lane queries from them. A load checks the last row (grid size)
 * and the first row (origin and cell size), empties and refills the containers, and then derives
 * the lane columns. Position queries go through GetPoint, which clamps to the grid, so their array
 * index is valid once a load has succeeded; queries by cell check the bounds instead. Loads take a
 * new serial so that callers can drop kept answers.
 */
#include "battle/space/MapInfoMgr.h"

#include <algorithm>
#include <limits>

#include "battle/space/IMarchRole.h"
#include "battle/space/MapPathDate.h"
#include "battle/space/RoleMarchPathCheck.h"
#include "foundation/tables/CellSyntax.h"
#include "foundation/tables/MapInfoTable.h"
#include "foundation/tables/TableCell.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Vector3.h"

namespace naval {

namespace {
constexpr std::string_view kNoLanePoint = "Null";

// "<lane>_<n>[_…]": the first two parts at '_', without making a list of them (lanes are looked
// up every frame); false without a '_'.
bool SplitPathId(std::string_view id, std::string_view& lane, std::string_view& number) {
    // "3_12_x" gives lane "3" and number "12"; with a single '_' the second find returns npos and
    // the whole rest is the number. Both views point into id's text, which must outlive them.
    const size_t first = id.find('_');
    if (first == std::string_view::npos) return false;
    lane = id.substr(0, first);
    const std::string_view rest = id.substr(first + 1);
    number = rest.substr(0, rest.find('_'));
    return true;
}

// A cell without a lane point may carry no id, an empty one or the text "Null"; all three count as
// none.
bool IsLanePoint(const std::optional<std::string>& id) {
    return id && !id->empty() && *id != kNoLanePoint;
}

// "a_b" → lane a, point b; false when either part is no integer.
bool SplitLanePoint(std::string_view id, int& lane, int& point, std::size_t& parts) {
    const auto p = CellSyntax::Split(id, '_');
    parts = p.size();
    return p.size() >= 2 && TableCell::ToInt32(p[0], lane) && TableCell::ToInt32(p[1], point);
}

// Keeps first-seen order, and the clamp in GetNextMarchPathPos depends on that order when it
// compares a lane's front and back.
template <class T>
void AddOnce(std::vector<T>& list, const T& v) {
    if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
}

std::string Place(const std::string& map, const MapInfoTable& row) {
    return "\"" + std::string(MapInfoTable::kTable) + "\" map \"" + map + "\" row " +
           std::to_string(row.MapInfoTable_Index);
}
}  // namespace

std::unique_ptr<MapInfoMgr> MapInfoMgr::instance_;

MapInfoMgr& MapInfoMgr::Make() {
    instance_ = std::make_unique<MapInfoMgr>();
    return *instance_;
}

void MapInfoMgr::Clear() {
    // References from GetInstance() and pointers from LanePoint() dangle after this.
    instance_.reset();
}

std::uint64_t MapInfoMgr::NextSerial() {
    // Shared by all instances, so one made after Clear() cannot repeat a serial that a caller kept
    // from the old one.
    static std::uint64_t last = 0;
    return ++last;
}

void MapInfoMgr::SetCurrentMap(const std::string& name) {
    // Down while the import runs: a load that fails then answers as no map, even though the arrays
    // of an earlier map may still be filled.
    bload = false;
    m_CurrentName = name;
    bload = ImportMapInfo(name);
    serial_ = NextSerial();
}

void MapInfoMgr::SetCurrentMap(const std::string& name, const std::vector<MapInfoTable>& rows) {
    bload = false;
    m_CurrentName = name;
    bload = ImportMapInfo(name, rows);
    // Taken again once bload has its final value, because the answers depend on that flag too.
    serial_ = NextSerial();
}

bool MapInfoMgr::ImportMapInfo(const std::string& name) {
    return ImportMapInfo(name, MapInfoTableMgr::Instance().TableData());
}

// Leaves bload alone, so a direct call fills the arrays without changing Isload(); SetCurrentMap
// does both. The collected row pointers point into `all` and are used only during this call.
bool MapInfoMgr::ImportMapInfo(const std::string& name, const std::vector<MapInfoTable>& all) {
    serial_ = NextSerial();
    std::vector<const MapInfoTable*> rows;
    for (const MapInfoTable& r : all)
        if (r.MapInfoTable_MapName == name) rows.push_back(&r);
    if (rows.empty()) {
        Debug::LogError("地图表格读入错误");
        Debug::LogError("map \"" + name + "\": no rows in \"" + std::string(MapInfoTable::kTable) + "\"");
        return false;
    }
    // The grid size and origin come from the last and the first row; without
    // them there is no grid, so these are checked before anything changes.
    int lastX = 0, lastZ = 0;
    if (!rows.back()->GridIndex(lastX, lastZ)) {
        Debug::LogError(Place(name, *rows.back()) + ": the last row gives no grid size; map not loaded");
        return false;
    }
    Vector3 pos0;
    float w = 0.0f, h = 0.0f;
    // Written as !(w > 0) rather than w <= 0 so that a NaN size is refused as well.
    if (!rows.front()->GridPos(pos0) || !rows.front()->GridSize(w, h) || !(w > 0.0f) || !(h > 0.0f)) {
        Debug::LogError(Place(name, *rows.front()) +
                        ": the first row gives no cell position and positive size; "
                        "map not loaded");
        return false;
    }

    // Indices start at 0: a last row at (5, 2) makes a grid of 6 x 3 cells. Rows pointing beyond
    // it are skipped below.
    m_XBlockNum = lastX + 1;
    m_ZBlockNum = lastZ + 1;
    const std::size_t cells = static_cast<std::size_t>(m_XBlockNum) * static_cast<std::size_t>(m_ZBlockNum);
    // Cells that no row describes keep these defaults: walkable, ids of 0 and no lane point.
    TypeArray.assign(cells, GridType::Walk);
    IdArray.assign(cells, 0);
    MarchPathArray.assign(cells, std::nullopt);
    m_TowerArray.assign(cells, 0);
    m_RegionArray.assign(cells, 0);
    m_PointToV2dArray.assign(cells, Vector2d());
    for (auto& m : TypeIdAndOwnArray) m.clear();
    m_obstaclePoints.clear();
    TypeIDDic.clear();
    m_MarchPathDic.clear();
    m_MarchPathPointDic.clear();
    m_m_MarchPathDic2.clear();
    laneColumns_.clear();
    lanePoints_.clear();

    // Single precision, then converted: the same text gives the same origin everywhere.
    const float halfW = w * 0.5f;
    const float halfH = h * 0.5f;
    const float startX = pos0.x - halfW;
    const float startZ = pos0.z - halfH;
    m_Gridsize_2d = Vector2d(FInt::FromFloat(w), FInt::FromFloat(h));
    m_StartPos_2d = Vector2d(FInt::FromFloat(startX), FInt::FromFloat(startZ));
    m_AxisX = MakeAxis(m_Gridsize_2d.x, m_XBlockNum);
    m_AxisZ = MakeAxis(m_Gridsize_2d.y, m_ZBlockNum);
    const FInt half = FInt::Half;
    std::vector<bool> described(cells, false);

    for (const MapInfoTable* row : rows) {
        int x = 0, z = 0;
        if (!row->GridIndex(x, z)) continue;  // reported by the row
        if (!InGrid(x, z)) {
            Debug::LogError(Place(name, *row) + ": cell " + Point(x, z).ToString() +
                            " lies beyond the grid of " + std::to_string(m_XBlockNum) + " x " +
                            std::to_string(m_ZBlockNum) + "; row skipped");
            continue;
        }
        const int t = row->MapInfoTable_GridType;
        // Checked before the cast, since t is also used below as an index into TypeIdAndOwnArray.
        if (t < static_cast<int>(GridType::Null) || t > static_cast<int>(GridType::Region)) {
            Debug::LogError(Place(name, *row) + ": grid type " + std::to_string(t) +
                            " is unknown; row skipped");
            continue;
        }
        const GridType type = static_cast<GridType>(t);
        const std::size_t c = Cell(x, z);
        if (described[c])
            Debug::LogWarning(Place(name, *row) + ": cell " + Point(x, z).ToString() +
                              " is described again; this row replaces the earlier one");
        described[c] = true;
        if (type == GridType::NotWalk) m_obstaclePoints.emplace_back(x, z);
        TypeArray[c] = type;
        IdArray[c] = row->MapInfoTable_GridID;
        MarchPathArray[c] = row->MapInfoTable_MarchPathID;
        m_TowerArray[c] = row->MapInfoTable_TowerID;
        m_RegionArray[c] = row->MapInfoTable_RegionID;

        const auto own = [](int v) { return static_cast<WarRoleOwn>(v); };
        // One row can register up to three owners: its grid id under its own type, its tower id
        // under Tower and its region id under Region, the last with a separate owner column.
        // emplace keeps the first owner of an id, so later rows cannot change it.
        if (row->MapInfoTable_GridID >= 0 && t >= 0)
            TypeIdAndOwnArray[t].emplace(row->MapInfoTable_GridID, own(row->MapInfoTable_Own));
        if (row->MapInfoTable_TowerID >= 0)
            TypeIdAndOwnArray[static_cast<int>(GridType::Tower)].emplace(row->MapInfoTable_TowerID,
                                                                         own(row->MapInfoTable_Own));
        if (row->MapInfoTable_RegionID >= 0)
            TypeIdAndOwnArray[static_cast<int>(GridType::Region)].emplace(row->MapInfoTable_RegionID,
                                                                          own(row->MapInfoTable_RegioOwn));

        // For x = 2, start 0 and size 10 the centre is 0 + 20 + 5 = 25.
        const FInt cx = (m_StartPos_2d.x + m_Gridsize_2d.x * FInt(x)) + m_Gridsize_2d.x * half;
        const FInt cy = (m_StartPos_2d.y + m_Gridsize_2d.y * FInt(z)) + m_Gridsize_2d.y * half;
        m_PointToV2dArray[c] = Vector2d(cx, cy);

        const std::string& lane = row->MapInfoTable_MarchPathID;
        // The first row naming a lane point gives its position. Further cells with the same id
        // still report it through MarchPathArray but do not move the point.
        if (!lane.empty() && lane != kNoLanePoint && m_MarchPathDic.find(lane) == m_MarchPathDic.end()) {
            int a = 0, b = 0;
            std::size_t parts = 0;
            if (!SplitLanePoint(lane, a, b, parts)) {
                Debug::LogError(Place(name, *row) + ": lane point id \"" + lane +
                                "\" is no lane_point pair; lane point skipped");
            } else {
                m_MarchPathDic.emplace(lane, Vector2d(cx, cy));
                // Only an id in the form the next-point look-up writes can be found by it.
                if (lane == std::to_string(a) + "_" + std::to_string(b))
                    lanePoints_.emplace(std::pair{a, b}, Vector2d(cx, cy));
                // "1_3" becomes key 1030. Points 1 to 99 of a lane stay below the next lane's
                // first point: "1_99" is 1990, "2_1" is 2010.
                m_MarchPathPointDic.emplace(a * 1000 + b * 10, Point(x, z));
                // Ids with more than two parts get a position and a key but no place in the list
                // that bounds the clamp of the next-point look-up.
                if (parts == 2) AddOnce(m_m_MarchPathDic2[a], b);
            }
        }
        // Ids are listed as they stand, so -1 can appear here although the owner maps leave it
        // out.
        AddOnce(TypeIDDic[type], row->MapInfoTable_GridID);
    }
    // Has to follow the row loop, as it reads the finished point keys.
    BuildLaneColumns();
    pCurrMapPathDate = MapPathDateMgr::GetInstance().GetMapPathDate(name);
    Debug::Log("导入成功！");
    return true;
}

int MapInfoMgr::ClampedIndex(FInt offset, FInt size, int blocks) {
    const int v = FInt::ToInt(offset / size);
    if (v < 0) return 0;
    if (v > blocks - 1) return blocks - 1;
    return v;
}

MapInfoMgr::Axis MapInfoMgr::MakeAxis(FInt size, int blocks) {
    Axis a;
    // The axis goes back with exact unset, which makes GetPoint divide instead.
    if (size.RawValue() <= 0 || blocks < 1) return a;
    a.blocks = blocks;
    // The shift yields 2^64 - 1, the largest value the type holds. Integer division rounds down,
    // so a guess made from the result never exceeds the true offset / size.
    a.inverse = static_cast<uint64_t>(~static_cast<unsigned __int128>(0) >> 64) /
                static_cast<uint64_t>(size.RawValue());
    int64_t lo = std::numeric_limits<int64_t>::min();  // its quotient saturates below 1
    // Finds each step by bisection. lo carries over from the step before, since a larger index
    // cannot start at a smaller offset. With size 10 and 3 blocks there are two steps, around
    // offsets 10 and 20.
    for (int k = 1; k < blocks; ++k) {
        // The least offset whose index is k: below it lies index k - 1 or less.
        int64_t hi = std::numeric_limits<int64_t>::max();  // saturates at the largest index
        while (lo < hi) {
            // The difference is taken unsigned because hi - lo can exceed int64_t, as it does when
            // the search spans the whole range. Rounding down keeps mid below hi, so the range
            // shrinks each time.
            const auto mid = static_cast<int64_t>(
                static_cast<uint64_t>(lo) + ((static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo)) >> 1));
            // Asking the real division builds its rounding and saturation into the steps, which
            // keeps Index() equal to ClampedIndex().
            if (FInt::ToInt(FInt::FromRaw(mid) / size) >= k)
                hi = mid;
            else
                lo = mid + 1;
        }
        a.steps.push_back(lo);
    }
    a.exact = true;
    return a;
}

int MapInfoMgr::Axis::Index(int64_t offset) const {
    // A guess within one of the answer; the steps decide.
    const uint64_t guess =
        offset <= 0 ? 0
                    : static_cast<uint64_t>(
                          (static_cast<unsigned __int128>(static_cast<uint64_t>(offset)) * inverse) >> 64);
    // steps[k] is where index k + 1 begins. With 3 blocks and steps at 10 and 20, offset 20 with a
    // guess of 1 moves up to 2, and offset 9 with a guess of 1 moves down to 0. The guess is
    // compared with blocks before the cast, as a huge one would not fit an int.
    int k = guess >= static_cast<uint64_t>(blocks) ? blocks - 1 : static_cast<int>(guess);
    while (k < blocks - 1 && offset >= steps[static_cast<std::size_t>(k)]) ++k;
    while (k > 0 && offset < steps[static_cast<std::size_t>(k) - 1]) --k;
    return k;
}

Point MapInfoMgr::GetPoint(Vector2d v2d) const {
    const FInt dx = v2d.x - m_StartPos_2d.x;
    const FInt dz = v2d.y - m_StartPos_2d.y;
    const int x =
        m_AxisX.exact ? m_AxisX.Index(dx.RawValue()) : ClampedIndex(dx, m_Gridsize_2d.x, m_XBlockNum);
    const int z =
        m_AxisZ.exact ? m_AxisZ.Index(dz.RawValue()) : ClampedIndex(dz, m_Gridsize_2d.y, m_ZBlockNum);
    return Point(x, z);
}

Vector2d MapInfoMgr::GetVector2dByPoint(Point p) const {
    if (!bload || !InGrid(p.X, p.Y)) return Vector2d();
    return m_PointToV2dArray[Cell(p.X, p.Y)];
}

GridType MapInfoMgr::GetPointType(Vector2d v2d) const {
    return bload ? TypeArray[CellOf(v2d)] : GridType::Null;
}

GridType MapInfoMgr::GetPointType(Point p) const {
    return bload && InGrid(p.X, p.Y) ? TypeArray[Cell(p.X, p.Y)] : GridType::Null;
}

int MapInfoMgr::GetGridID(Vector2d v2d) const {
    return bload ? IdArray[CellOf(v2d)] : -1;
}

int MapInfoMgr::GetRegionID(Vector2d v2d) const {
    return bload ? m_RegionArray[CellOf(v2d)] : -1;
}

std::optional<std::string> MapInfoMgr::GetMarchPathID(Vector2d v2d) const {
    if (!bload) return std::nullopt;
    return MarchPathArray[CellOf(v2d)];
}

// A type outside the owner array and an id that was never registered both read as Neutral.
WarRoleOwn MapInfoMgr::GetOwn(GridType type, int id) const {
    const int t = static_cast<int>(type);
    if (t < 0 || t >= kKindCount) return WarRoleOwn::Neutral;
    const auto it = TypeIdAndOwnArray[t].find(id);
    return it == TypeIdAndOwnArray[t].end() ? WarRoleOwn::Neutral : it->second;
}

// Negative ids mean no tower. Each id appears once, in cell order, column by column.
std::vector<int> MapInfoMgr::GetTowerIdList() const {
    std::vector<int> out;
    for (int v : m_TowerArray)
        if (v >= 0) AddOnce(out, v);
    return out;
}

std::vector<int> MapInfoMgr::GetRegionIdList() const {
    std::vector<int> out;
    for (int v : m_RegionArray)
        if (v >= 0) AddOnce(out, v);
    return out;
}

// bOver stays true until a next point is found, so each early return reports no further point. Red
// counts up and any other owner counts down: at "1_3" red looks for "1_4", blue for "1_2". NowId
// receives the cell's text as it stands, "Null" included.
Vector2d MapInfoMgr::GetNextMarchPathPos(Vector2d v2d, WarRoleOwn own, std::string& NowId,
                                         bool& bOver) const {
    bOver = true;
    const auto id = GetMarchPathID(v2d);
    NowId = id.value_or(std::string());
    if (!IsLanePoint(id)) return v2d;
    std::string_view lane, number;
    int n = 0;
    if (!SplitPathId(*id, lane, number) || !TableCell::ToInt32(number, n)) return v2d;
    n = own == WarRoleOwn::RedTeam ? n + 1 : n - 1;
    // Found by exact text: from "1_3", a neighbour written "1_04" does not match.
    const auto it = m_MarchPathDic.find(std::string(lane) + "_" + std::to_string(n));
    if (it == m_MarchPathDic.end()) return v2d;
    bOver = false;
    return it->second;
}

void MapInfoMgr::BuildLaneColumns() {
    laneColumns_.clear();
    // A line has columns exactly when its point 1 (key line * 1000 + 10) exists; each is built
    // with the load, so that the step never makes one.
    for (const auto& [key, point] : m_MarchPathPointDic) {
        if ((key - 10) % 1000 != 0) continue;
        const int line = (key - 10) / 1000;
        std::vector<int>& columns = laneColumns_[line];
        // Walked in key order from the first, stepping over any other keys between them.
        auto it = m_MarchPathPointDic.lower_bound(line * 1000 + 10);
        // Ends at the first missing point, so points 1, 2 and 4 give two columns. Entry i of the
        // list therefore belongs to point i + 1.
        for (int i = 1;; ++i) {
            const int at = line * 1000 + i * 10;
            while (it != m_MarchPathPointDic.end() && it->first < at) ++it;
            if (it == m_MarchPathPointDic.end() || it->first != at) break;
            columns.push_back(it->second.X);
        }
    }
}

const std::vector<int>& MapInfoMgr::LaneColumns(int line) const {
    // A shared empty list lets an unknown line be answered by reference too.
    static const std::vector<int> none;
    const auto found = laneColumns_.find(line);
    return found != laneColumns_.end() ? found->second : none;
}

// The pointer leads into lanePoints_, which the next load empties; it must not be kept across
// loads.
const Vector2d* MapInfoMgr::LanePoint(int lane, int point) const {
    const auto it = lanePoints_.find({lane, point});
    return it != lanePoints_.end() ? &it->second : nullptr;
}

Vector2d MapInfoMgr::GetNextMarchPathPos(IMarchRole* pRole, bool sign, int nlineID) const {
    if (pRole == nullptr) {
        Debug::LogError("----------GetNextMarchPathPos-----------> pRole == null");
        return Vector2d();
    }
    RoleMarchPathCheck* check = pRole->GetMarchPathCheck();
    if (bload && check != nullptr) {
        // The nearest point "<line>_<b>", as numbers.
        const RoleMarchPathCheck::Nearest nearest = check->GetNearestPoint(nlineID);
        // A point of 0 is taken as no nearest point, and the role's own position is the answer.
        if (nearest.point != 0) {
            int b = nearest.point;
            const int d = pRole->GetOwn() == WarRoleOwn::RedTeam ? 1 : -1;
            // The two signs multiply: red goes up when sign is true and down when false, the
            // others the reverse. Blue at point 2 with sign true gets 1.
            b += d * (sign ? 1 : -1);
            const auto lane = m_m_MarchPathDic2.find(nlineID);
            // Clamps only when the lane lists at least three points with the first below the last.
            // On points 1 to 4, red at 4 gets 5, which becomes 4. Otherwise b stays as it is, and
            // a point that does not exist falls through to the role's own position.
            if (lane != m_m_MarchPathDic2.end() && lane->second.size() >= 3 &&
                lane->second.front() < lane->second.back()) {
                if (b < lane->second.front())
                    b = lane->second.front();
                else if (b > lane->second.back())
                    b = lane->second.back();
            }
            if (const Vector2d* p = LanePoint(nearest.line, b)) return *p;
        }
    }
    return pRole->GetPoint2d();
}

}  // namespace naval
