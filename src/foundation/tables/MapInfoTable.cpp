/*
 * Decodes the text cells of a map grid cell: its index pair, position and size. Each reader parses
 * into local variables first and writes the caller's outputs only after the whole cell has been
 * accepted; otherwise it logs the cell through ReportCell() and returns false. Nothing is stored,
 * so a malformed cell is logged again at each read.
 */
#include "foundation/tables/MapInfoTable.h"

#include "foundation/tables/CellSyntax.h"
#include "foundation/tables/TableCell.h"
#include "platform/engine/Debug.h"

namespace naval {

const TableColumns<MapInfoTable>& MapInfoTable::Columns() {
    static const TableColumns<MapInfoTable> columns = {
        {"MapInfoTable_Index", &MapInfoTable::MapInfoTable_Index},
        {"MapInfoTable_MapName", &MapInfoTable::MapInfoTable_MapName},
        {"MapInfoTable_GridIndex", &MapInfoTable::MapInfoTable_GridIndex},
        {"MapInfoTable_GridType", &MapInfoTable::MapInfoTable_GridType},
        {"MapInfoTable_GridY", &MapInfoTable::MapInfoTable_GridY},
        {"MapInfoTable_GridPos", &MapInfoTable::MapInfoTable_GridPos},
        {"MapInfoTable_GridSize", &MapInfoTable::MapInfoTable_GridSize},
        {"MapInfoTable_GridColor", &MapInfoTable::MapInfoTable_GridColor},
        {"MapInfoTable_GridID", &MapInfoTable::MapInfoTable_GridID},
        {"MapInfoTable_TargetID", &MapInfoTable::MapInfoTable_TargetID},
        {"MapInfoTable_MarchPathID", &MapInfoTable::MapInfoTable_MarchPathID},
        {"MapInfoTable_TowerID", &MapInfoTable::MapInfoTable_TowerID},
        {"MapInfoTable_Own", &MapInfoTable::MapInfoTable_Own},
        {"MapInfoTable_RegionID", &MapInfoTable::MapInfoTable_RegionID},
        {"MapInfoTable_RegioOwn", &MapInfoTable::MapInfoTable_RegioOwn},
    };
    return columns;
}

namespace {
// "(a, b, ...)": exactly `n` floats inside parentheses.
bool ReadEngineVector(std::string_view text, float* out, std::size_t n) {
    // Trimmed first, so blanks around the parentheses do not matter.
    text = TableCell::Trim(text);
    // The size test comes first because front() and back() need a non-empty text and the `size() -
    // 2` below must not wrap around.
    if (text.size() < 2 || text.front() != '(' || text.back() != ')') return false;
    const auto parts = CellSyntax::Split(text.substr(1, text.size() - 2), ',');
    // The count must match exactly: "(1, 2)" is accepted for n = 2 and refused for n = 3.
    if (parts.size() != n) return false;
    // Stops at the first bad part, when earlier elements of `out` are already written; callers
    // therefore pass a scratch array.
    for (std::size_t i = 0; i < n; ++i)
        if (!TableCell::ToFloat(parts[i], out[i])) return false;
    return true;
}
// Here `want` completes the sentence: a GridIndex text of "12" ends the message with: "12" is no
// cell index x-z.
void ReportCell(const MapInfoTable& row, std::string_view column, const std::string& text,
                std::string_view want) {
    Debug::LogError(CellPlace(MapInfoTable::kTable, row, column).Describe() + ": \"" + text + "\" is no " +
                    std::string(want));
}
}  // namespace

bool MapInfoTable::GridIndex(int& x, int& z) const {
    // "12-7" gives x = 12 and z = 7. As '-' is the separator, it can't serve as a minus sign, and
    // "1-2-3" fails on its count of parts.
    const auto parts = CellSyntax::Split(MapInfoTable_GridIndex, '-');
    int a = 0, b = 0;
    if (parts.size() != 2 || !TableCell::ToInt32(parts[0], a) || !TableCell::ToInt32(parts[1], b) || a < 0 ||
        b < 0) {
        ReportCell(*this, "MapInfoTable_GridIndex", MapInfoTable_GridIndex, "cell index x-z");
        return false;
    }
    x = a;
    z = b;
    return true;
}

bool MapInfoTable::GridPos(Vector3& out) const {
    float v[3];
    if (!ReadEngineVector(MapInfoTable_GridPos, v, 3)) {
        ReportCell(*this, "MapInfoTable_GridPos", MapInfoTable_GridPos, "position (x, y, z)");
        return false;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

bool MapInfoTable::GridSize(float& w, float& h) const {
    float v[2];
    if (!ReadEngineVector(MapInfoTable_GridSize, v, 2)) {
        ReportCell(*this, "MapInfoTable_GridSize", MapInfoTable_GridSize, "size (w, h)");
        return false;
    }
    w = v[0];
    h = v[1];
    return true;
}

}  // namespace naval
