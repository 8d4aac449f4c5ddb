/*
 * Keeps camps and towers in two separate lists behind one lazily made instance, and passes the
 * step, the icon check, the release and the hash on to the areas. AddMapAreas fills both lists
 * from the map through AddWildMonsterArea, which refuses an id its list already holds. List order
 * is tick order, and so the order in which groups are created.
 */
#include "battle/objects/monsters/WildMonsterAreaMgr.h"

#include "battle/common/StateHasher.h"
#include "battle/space/GridType.h"
#include "battle/space/MapInfoMgr.h"

namespace naval {

namespace {

std::unique_ptr<WildMonsterAreaMgr> g_instance;

// Linear search, null when the id is absent. The lists are searched apart, so camp 1 and tower 1
// can both exist.
WildMonsterArea* Find(const std::vector<std::unique_ptr<WildMonsterArea>>& areas, int32_t id) {
    for (const auto& a : areas)
        if (a->m_Id == id) return a.get();
    return nullptr;
}

}  // namespace

WildMonsterAreaMgr& WildMonsterAreaMgr::GetInstance() {
    if (!g_instance) g_instance = std::make_unique<WildMonsterAreaMgr>();
    return *g_instance;
}

// Null before the first GetInstance and after Clear, so a caller can ask without making an
// instance.
WildMonsterAreaMgr* WildMonsterAreaMgr::CurrentInstance() {
    return g_instance.get();
}

void WildMonsterAreaMgr::Clear() {
    // The areas are destroyed without their Release, and references from GetInstance dangle
    // afterwards.
    g_instance.reset();
}

void WildMonsterAreaMgr::AddWildMonsterArea(int32_t type, int32_t Id, WarRoleOwn own) {
    if (type == static_cast<int32_t>(MonsterType::Type_Tower)) {
        // A repeated id keeps the first area and its owner: camp 3 added as Neutral, then as
        // RedTeam, stays Neutral.
        if (Find(m_TowerDic, Id) == nullptr)
            m_TowerDic.push_back(std::make_unique<WildMonsterArea>(MonsterType::Type_Tower, Id, own));
    } else if (type == static_cast<int32_t>(MonsterType::Type_Monster)) {
        if (Find(m_WildMonsterAreaDic, Id) == nullptr)
            m_WildMonsterAreaDic.push_back(
                std::make_unique<WildMonsterArea>(MonsterType::Type_Monster, Id, own));
    }
}

void WildMonsterAreaMgr::AddMapAreas() {
    const MapInfoMgr& map = MapInfoMgr::GetInstance();
    const auto& kinds = map.GetTypeIDDic();
    if (const auto it = kinds.find(GridType::WildMonsterArea); it != kinds.end())
        for (const int id : it->second)
            AddWildMonsterArea(static_cast<int32_t>(MonsterType::Type_Monster), id, WarRoleOwn::Neutral);
    for (const int id : map.GetTowerIdList()) {
        if (id < 0) continue;
        AddWildMonsterArea(static_cast<int32_t>(MonsterType::Type_Tower), id,
                           map.GetOwn(GridType::Tower, id));
    }
}

WildMonsterArea* WildMonsterAreaMgr::GetWildMonsterAreaById(int32_t id) const {
    return Find(m_WildMonsterAreaDic, id);
}

WildMonsterArea* WildMonsterAreaMgr::GetTowerAreaById(int32_t id) const {
    return Find(m_TowerDic, id);
}

void WildMonsterAreaMgr::Logic() {
    for (const auto& a : m_WildMonsterAreaDic) a->Logic();
    for (const auto& a : m_TowerDic) a->Logic();
}

void WildMonsterAreaMgr::MiniMapCheckLogic() {
    for (const auto& a : m_WildMonsterAreaDic) a->MiniMapCheckLogic();
    for (const auto& a : m_TowerDic) a->MiniMapCheckLogic();
}

void WildMonsterAreaMgr::Release() {
    // Release must come before clear, which destroys the areas and with them their lists of living
    // roles.
    for (const auto& a : m_WildMonsterAreaDic) a->Release();
    m_WildMonsterAreaDic.clear();
    for (const auto& a : m_TowerDic) a->Release();
    m_TowerDic.clear();
}

void WildMonsterAreaMgr::Hash(StateHasher& h) const {
    const auto areas = [&](std::string_view kind, const std::vector<std::unique_ptr<WildMonsterArea>>& list) {
        h.Label(kind);
        // The count marks where one list ends and the next begins.
        h.Add(static_cast<uint64_t>(list.size()));
        for (const auto& a : list) {
            const StateHasher::Whole whole(h, "area");
            a->Hash(h);
        }
    };
    areas("monster areas", m_WildMonsterAreaDic);
    areas("tower areas", m_TowerDic);
}

}  // namespace naval
