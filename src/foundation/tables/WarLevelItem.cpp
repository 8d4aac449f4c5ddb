/*
 * Binds the level columns, mostly as raw text, and parses that text anew at every accessor call.
 * The two position cells go through CellSyntax::FloatVector, while the advance list and the
 * minimap size are split and checked here. Malformed text in those two costs an error log and then
 * a dropped entry or a default, so callers get no failure result.
 */
#include "foundation/tables/WarLevelItem.h"

#include "foundation/tables/CellSyntax.h"
#include "foundation/tables/TableCell.h"
#include "platform/engine/Debug.h"

namespace naval {

const TableColumns<WarLevelItem>& WarLevelItem::Columns() {
    static const TableColumns<WarLevelItem> columns = {
        {"WarLevel_ID", &WarLevelItem::WarLevel_ID},
        {"WarLevel_SceneName", &WarLevelItem::WarLevel_SceneName},
        {"WarLevel_MapName", &WarLevelItem::WarLevel_MapName},
        {"WarLevel_TerrainSize", &WarLevelItem::WarLevel_TerrainSize},
        {"WarLevel_TerrainScale", &WarLevelItem::WarLevel_TerrainScale},
        {"WarLevel_AdvanceInfo", &WarLevelItem::WarLevel_AdvanceInfo},
        {"WarLevel_RedPos", &WarLevelItem::WarLevel_RedPos},
        {"WarLevel_BluePos", &WarLevelItem::WarLevel_BluePos},
    };
    return columns;
}

Vector3 WarLevelItem::GetGameOverPos(WarRoleOwn own) const {
    // A camp other than the two teams falls through to (1, 1, 1) without touching a cell.
    if (own == WarRoleOwn::BlueTeam)
        return CellSyntax::FloatVector(WarLevel_BluePos, Vector3::one(),
                                       CellPlace(kTable, *this, "WarLevel_BluePos"));
    if (own == WarRoleOwn::RedTeam)
        return CellSyntax::FloatVector(WarLevel_RedPos, Vector3::one(),
                                       CellPlace(kTable, *this, "WarLevel_RedPos"));
    return Vector3::one();
}

std::vector<std::pair<int, int>> WarLevelItem::AdvanceList() const {
    std::vector<std::pair<int, int>> out;
    if (WarLevel_AdvanceInfo.empty()) return out;
    for (std::string_view entry : CellSyntax::Split(WarLevel_AdvanceInfo, '|')) {
        const std::size_t open = entry.find('[');
        int id = 0, count = 0;
        // In "1001[3]" the bracket is at 4 and the size is 7, so the id is the first four
        // characters and the count is substr(5, 1). The bracket tests must come first: they
        // guarantee size >= open + 2, without which the unsigned length would wrap.
        if (open == std::string_view::npos || !entry.ends_with("]") ||
            !TableCell::ToInt32(entry.substr(0, open), id) ||
            !TableCell::ToInt32(entry.substr(open + 1, entry.size() - open - 2), count)) {
            Debug::LogError(CellPlace(kTable, *this, "WarLevel_AdvanceInfo").Describe() + ": entry \"" +
                            std::string(entry) + "\" is no unit id with a count in brackets; skipped");
            continue;
        }
        out.emplace_back(id, count);
    }
    return out;
}

Vector3 WarLevelItem::MinimapTerrainSize() const {
    const Vector3 fallback(257.0f, 1.0f, 160.0f);
    // An empty cell is accepted silently; only text that is present but malformed is logged below.
    if (WarLevel_TerrainSize.empty() || WarLevel_TerrainScale.empty()) return fallback;
    const auto size = CellSyntax::Split(WarLevel_TerrainSize, '_');
    const auto scale = CellSyntax::Split(WarLevel_TerrainScale, ':');
    float w = 0, h = 0, sx = 0, sz = 0;
    // The two part counts are tested before the parts are indexed.
    if (size.size() != 2 || scale.size() != 2 || !TableCell::ToFloat(size[0], w) ||
        !TableCell::ToFloat(size[1], h) || !TableCell::ToFloat(scale[0], sx) ||
        !TableCell::ToFloat(scale[1], sz)) {
        Debug::LogError(CellPlace(kTable, *this, "WarLevel_TerrainSize").Describe() + ": \"" +
                        WarLevel_TerrainSize + "\" with scale \"" + WarLevel_TerrainScale +
                        "\" is no w_h and sx:sz pair; the default size stands");
        return fallback;
    }
    // "200_100" with scale "1.5:2" gives (300, 1, 200).
    return {w * sx, 1.0f, h * sz};
}

}  // namespace naval
