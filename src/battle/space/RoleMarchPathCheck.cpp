/*
 * Picks the lane point whose column is closest to the role's and keeps it both as numbers and as
 * text.
 */
#include "battle/space/RoleMarchPathCheck.h"

#include <cstdlib>
#include <limits>
#include <vector>

#include "battle/space/IMarchRole.h"
#include "battle/space/MapInfoMgr.h"

namespace naval {

void RoleMarchPathCheck::Funcc(int nlineID) {
    if (m_Role == nullptr) return;
    if (nlineID < 1) nlineID = m_Role->GetMarchLineId();
    // Without a valid lane the previous answer stays.
    if (nlineID < 1) return;
    MapInfoMgr& map = MapInfoMgr::GetInstance();
    const int c = map.GetPoint(m_Role->GetPoint2d()).X;
    int best = std::numeric_limits<int>::max();
    int kept = 0;
    const std::vector<int>& columns = map.LaneColumns(nlineID);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int d = std::abs(columns[i] - c);
        // Strictly less, so the first point wins a tie: from column 12, columns 10 and 14 give
        // point 1.
        if (d < best) {
            best = d;
            kept = static_cast<int>(i) + 1;
        }
    }
    // A lane with no columns clears the answer, unlike the early returns above.
    if (kept == 0) {
        nearestPath.clear();
        nearest_ = {};
    } else if (nearest_.line != nlineID || nearest_.point != kept) {
        // Most frames find the same point again: the text is only made when it changes.
        nearestPath = std::to_string(nlineID) + "_" + std::to_string(kept);
        nearest_ = {nlineID, kept};
    }
}

}  // namespace naval
