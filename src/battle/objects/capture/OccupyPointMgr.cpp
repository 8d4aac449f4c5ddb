/*
 * Builds the capture points of the current war level from the table, keeps them in table order,
 * and passes each step, release and hash to the points first and to their functions second. Init
 * fills the list, Logic runs over it and Release empties it. Lookups scan that list linearly and
 * return raw pointers that the list owns, so none may be kept past Release. Init and Logic do
 * nothing while bStartUp is false.
 */
#include "battle/objects/capture/OccupyPointMgr.h"

#include <algorithm>
#include <string>

#include "battle/common/StateHasher.h"
#include "battle/objects/capture/OccupyFunctions.h"
#include "battle/objects/capture/OccupyPoint_CD.h"
#include "battle/objects/capture/OccupyPoint_Tower.h"
#include "battle/roles/WarRole.h"
#include "foundation/Constant.h"
#include "foundation/tables/OccupyPointTableItem.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

std::unique_ptr<OccupyPointMgr> g_instance;

}  // namespace

OccupyPointMgr& OccupyPointMgr::GetInstance() {
    if (!g_instance) g_instance = std::make_unique<OccupyPointMgr>();
    return *g_instance;
}

// Unlike GetInstance, this never makes a manager: null means there is none at the moment.
OccupyPointMgr* OccupyPointMgr::CurrentInstance() {
    return g_instance.get();
}

void OccupyPointMgr::Clear() {
    // reset empties the pointer before it destroys the manager, so code run by the manager's
    // Release already gets null from CurrentInstance, while GetInstance would build a new one.
    g_instance.reset();
}

OccupyPointMgr::~OccupyPointMgr() {
    Release();
}

// A table number outside the enum matches no case and gives null, on which Init passes over the
// row without logging.
std::unique_ptr<OccupyPointBase> OccupyPointMgr::GetOccupyPoint(int32_t type) {
    switch (static_cast<OccupyPointType>(type)) {
        case OccupyPointType::Progress:
            return std::make_unique<OccupyPoint_CD>();
        case OccupyPointType::Tower:
            return std::make_unique<OccupyPoint_Tower>();
    }
    return nullptr;
}

void OccupyPointMgr::Init(Transform* parent) {
    if (!bStartUp) return;
    for (const OccupyPointTableItem& row : OccupyPointTableMgr::Instance().GetAllItem()) {
        if (row.OccupyPoint_SceneID != Constant::WarlevelId) continue;
        // Checked before anything is made for the row: a second point under one index would
        // leave its objects, trigger and listener behind unregistered.
        if (GetPointByIndex(row.OccupyPoint_Index) != nullptr) {
            Debug::LogError("OccupyPoint: war level " + std::to_string(row.OccupyPoint_SceneID) +
                            " lists point index " + std::to_string(row.OccupyPoint_Index) +
                            " twice; the later row is skipped");
            continue;
        }
        std::unique_ptr<OccupyPointBase> point = GetOccupyPoint(row.OccupyPoint_Type);
        if (!point) continue;
        point->ParentTF = parent;
        point->Init(row);
        // Listed only after its own Init, so during that call GetPointByIndex still returns null
        // for this index.
        m_OccupyPointDic.emplace_back(row.OccupyPoint_Index, std::move(point));
    }
}

void OccupyPointMgr::Logic() {
    if (!bStartUp) return;
    // By index: a capture may spawn roles, never points.
    for (size_t i = 0; i < m_OccupyPointDic.size(); ++i) m_OccupyPointDic[i].second->Logic();
    // Runs after the points, so functions made by a capture in this step are already in place.
    functions_.Logic();
}

void OccupyPointMgr::Release() {
    // Each point is released while the list and functions_ still stand, so its Release can look
    // both up.
    for (auto& [index, point] : m_OccupyPointDic) point->Release();
    m_OccupyPointDic.clear();
    functions_.Release();
}

OccupyPointBase* OccupyPointMgr::GetPointByIndex(int32_t index) const {
    for (const auto& [i, point] : m_OccupyPointDic)
        if (i == index) return point.get();
    return nullptr;
}

std::vector<OccupyPointBase*> OccupyPointMgr::GetOccupyPointByOwn(WarRoleOwn own) const {
    std::vector<OccupyPointBase*> out;
    for (const auto& [i, point] : m_OccupyPointDic)
        if (point->own == own) out.push_back(point.get());
    return out;
}

// Needs three things of one point: the role's camp owns it, the role's index is in the owner's
// list, and a ship function there has bCanChange set. A neutral point has no such list, so a
// neutral role gets false.
bool OccupyPointMgr::BInOccupyPointAndCanChangeShip(const WarRole& role) const {
    for (const OccupyPointBase* point : GetOccupyPointByOwn(role.m_Own)) {
        const std::vector<int32_t>* inside = point->GetNowOwnRoleList();
        if (inside == nullptr ||
            std::find(inside->begin(), inside->end(), role.GetRoleIndex()) == inside->end())
            continue;
        const OccupyFunctionMgr::FactoryList* list = functions_.GetFuncList(point->m_Index);
        if (list == nullptr) continue;
        for (const auto& factory : *list) {
            // A factory may hold no function; the cast then yields null and the factory is passed
            // over.
            const auto* ship = dynamic_cast<const OccupyFunction_ChangeShip*>(factory->pOccupyFunction.get());
            if (ship != nullptr && ship->bCanChange) return true;
        }
    }
    return false;
}

void OccupyPointMgr::Hash(StateHasher& h) const {
    h.Scope("capture");
    h.Label("bStartUp");
    h.Add(bStartUp);
    h.Label("points");
    h.Add(static_cast<uint64_t>(m_OccupyPointDic.size()));
    for (const auto& [index, point] : m_OccupyPointDic) {
        if (h.Tapped()) h.Scope("capture point " + std::to_string(index));
        const StateHasher::Whole whole(h, "point");
        point->Hash(h);
    }
    h.Scope("capture functions");
    functions_.Hash(h);
}

}  // namespace naval
