#include "battle/space/RoleMarchPathCheck.h"

#include <cstdlib>
#include <limits>

#include "battle/space/IMarchRole.h"
#include "battle/space/MapInfoMgr.h"

namespace naval {

void RoleMarchPathCheck::Funcc(int nlineID) {
    if (m_Role == nullptr) return;
    if (nlineID < 1) nlineID = m_Role->GetMarchLineId();
    if (nlineID < 1) return;
    MapInfoMgr& map = MapInfoMgr::GetInstance();
    const int c = map.GetPoint(m_Role->GetPoint2d()).X;
    const auto& points = map.GetMarchPathPointDic();
    int best = std::numeric_limits<int>::max();
    int kept = 0;
    // The lane's points are keyed line * 1000 + 10 * i for i = 1, 2 … up to the first gap: walked
    // in key order from the first, stepping over any other keys between them.
    auto it = points.lower_bound(nlineID * 1000 + 10);
    for (int i = 1;; ++i) {
        const int key = nlineID * 1000 + i * 10;
        while (it != points.end() && it->first < key) ++it;
        if (it == points.end() || it->first != key) break;
        const int d = std::abs(it->second.X - c);
        if (d < best) {
            best = d;
            kept = i;
        }
    }
    nearestPath = kept == 0 ? std::string() : std::to_string(nlineID) + "_" + std::to_string(kept);
}

}  // namespace naval
