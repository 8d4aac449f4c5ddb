/*
 * Makes complete map table rows from a grid size and the few cells that differ from the default.
 * Set collects those exceptions, and Rows walks the grid line by line, turning each cell, default
 * or overridden, into a table row through Row.
 */
#pragma once

// Map grid rows for tests and benchmarks: cells of size (10, 10) with the
// grid corner at (0, 0).

#include <string>
#include <vector>

#include "battle/space/GridType.h"
#include "foundation/tables/MapInfoTable.h"

namespace naval::testing {

struct CellDesc {
    int x, z;
    GridType type = GridType::Walk;
    int id = 0;
    std::string lane = "Null";
    int tower = -1;
    int own = 2;
    int region = -1;
    int regionOwn = 2;
};

// A map of cols x rows cells, one row per cell in table order.
class GridBuilder {
  public:
    GridBuilder(std::string name, int cols, int rows) : name_(std::move(name)), cols_(cols), rows_(rows) {}
    GridBuilder& Set(CellDesc c) {
        cells_.push_back(c);
        return *this;
    }
    std::vector<MapInfoTable> Rows() const {
        std::vector<MapInfoTable> out;
        for (int z = 0; z < rows_; ++z)
            for (int x = 0; x < cols_; ++x) {
                CellDesc c{x, z};
                // A later Set for the same cell wins, and one outside the grid matches nothing and
                // has no effect.
                for (const auto& s : cells_)
                    if (s.x == x && s.z == z) c = s;
                out.push_back(Row(c));
            }
        return out;
    }
    MapInfoTable Row(const CellDesc& c) const {
        MapInfoTable r;
        r.MapInfoTable_Index = ++index_;
        r.MapInfoTable_MapName = name_;
        r.MapInfoTable_GridIndex = std::to_string(c.x) + "-" + std::to_string(c.z);
        r.MapInfoTable_GridType = static_cast<int>(c.type);
        // The position is the cell's centre: x 2 and z 0 give 25 and 5, so "(25.0, 0.0, 5.0)".
        r.MapInfoTable_GridPos =
            "(" + std::to_string(c.x * 10 + 5) + ".0, 0.0, " + std::to_string(c.z * 10 + 5) + ".0)";
        r.MapInfoTable_GridSize = "(10.0, 10.0)";
        r.MapInfoTable_GridID = c.id;
        r.MapInfoTable_MarchPathID = c.lane;
        r.MapInfoTable_TowerID = c.tower;
        r.MapInfoTable_Own = c.own;
        r.MapInfoTable_RegionID = c.region;
        r.MapInfoTable_RegioOwn = c.regionOwn;
        return r;
    }

  private:
    std::string name_;
    int cols_, rows_;
    std::vector<CellDesc> cells_;
    // Mutable because Row is const yet numbers its rows; the count runs on over repeated calls, so
    // a second Rows() does not start at 1 again.
    mutable int index_ = 0;
};

}  // namespace naval::testing
