#include "ui/guide/setpieces/SetPieceMap.h"

#include "foundation/Constant.h"
#include "foundation/tables/WarLevelItem.h"

namespace naval {

Vector3 SetPieceMap::Centre() {
    const WarLevelItem* level = WarLevelMgr::Instance().GetItem(Constant::WarlevelId);
    if (level == nullptr) return {};
    const Vector3 size = level->MinimapTerrainSize();
    return {size.x * 0.5f, 0.0f, size.z * 0.5f};
}

Vector3d SetPieceMap::CentreD() {
    const Vector3 c = Centre();
    // Whole and half units of the map's size are exact in fixed point.
    return Vector3d(FInt(c.x), FInt::Zero, FInt(c.z));
}

}  // namespace naval
