/*
 * Sorts the map grid's ids by cell kind into the registries of shoals, transfer points and lanes.
 * The grid must be loaded first, and the registries are emptied before filling so that no zone of
 * an earlier map remains.
 */
#include "battle/space/ZoneSetUp.h"

#include "battle/space/MapInfoMgr.h"
#include "battle/space/MarchPathMgr.h"
#include "battle/space/ShoalMgr.h"
#include "battle/space/TransferPointMgr.h"

namespace naval {

void ReleaseSceneZones() {
    ShoalMgr::GetInstance().Release();
    TransferPointMgr::GetInstance().Release();
    MarchPathMgr::GetInstance().Release();
}

void ClearSceneZones() {
    ShoalMgr::Clear();
    TransferPointMgr::Clear();
    MarchPathMgr::Clear();
}

void InitSceneZones() {
    ReleaseSceneZones();
    for (const auto& [kind, ids] : MapInfoMgr::GetInstance().GetTypeIDDic()) {
        for (int id : ids) {
            // Ids of other kinds match none of the three tests and are skipped.
            if (kind == GridType::Shoal) ShoalMgr::GetInstance().AddShoal(id);
            if (kind == GridType::TransferPoint) TransferPointMgr::GetInstance().AddTransferPoint(id);
            if (kind == GridType::MarchPath) MarchPathMgr::GetInstance().AddMarchPath(id);
        }
    }
}

}  // namespace naval
