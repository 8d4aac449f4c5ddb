/*
 * Runs one monster camp: reads its schedule and placements from the tables once, spawns groups
 * when their time comes, and respawns the last group after a cooldown once it is gone. Init fills
 * the triggers and placements; Logic fires the due triggers and then lets CheckRefresh watch the
 * live group. Both spawn through CreatRoles, which matches unit ids to free placements and gives
 * one role the minimap icon. Changes to hashed fields go with a call to Wrote, because Hash works
 * with a kept run. MiniMapCheckLogic stands apart and touches only the icon.
 */
#include "battle/objects/monsters/WildMonsterArea.h"

#include <algorithm>
#include <array>

#include "battle/actions/units/Unit.h"
#include "battle/common/BattleCensus.h"
#include "battle/common/LockStepTools.h"
#include "battle/common/StateHasher.h"
#include "battle/objects/monsters/MonsterAreaViews.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/CommonFunc.h"
#include "foundation/Constant.h"
#include "foundation/tables/CellSyntax.h"
#include "foundation/tables/MonsterRefreshTableItem.h"
#include "foundation/tables/TableCell.h"
#include "foundation/tables/UnitBase.h"
#include "foundation/tables/WildMonsterTableItem.h"
#include "math/Vector3d.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

// The random draw that picks the group's icon carrier.
constexpr int32_t kCarrierChannel = 11;
// A unit of this type gets no icon even when the draw picks it, and no other unit is drawn in its
// place.
constexpr int kFountainSubType = 8;

// Text of blanks alone gives an empty string, which Init takes as the end of the schedule.
std::string Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

enum class Triple { Read, NotThreeParts, NotANumber };

// "x,y,z": exactly three numbers, each read by the battle's text-to-fixed-point rule (large
// magnitudes saturate); `out` is set only when all three are.
Triple ReadTriple(std::string_view text, Vector3d& out) {
    const auto parts = CellSyntax::Split(text, ',');
    if (parts.size() != 3) return Triple::NotThreeParts;
    std::array<FInt, 3> v{};
    for (size_t i = 0; i < 3; ++i)
        if (!CellSyntax::ToFixed(parts[i], v[i])) return Triple::NotANumber;
    out = Vector3d(v[0], v[1], v[2]);
    return Triple::Read;
}

// As ReadTriple; false, with a line naming the placement, for a part that is no number.
bool ParseTriple(std::string_view text, int32_t placement, std::string_view column, Vector3d& out) {
    // A wrong number of parts also returns false, but without a line in the log.
    const Triple read = ReadTriple(text, out);
    if (read == Triple::NotANumber)
        Debug::LogError("WildMonster row " + std::to_string(placement) + " column " + std::string(column) +
                        ": \"" + std::string(text) + "\" is not three numbers; the placement is skipped");
    return read == Triple::Read;
}

// A decimal integer cell part; false for anything else.
bool ParseInt(std::string_view text, int32_t& out) {
    return TableCell::ToInt32(Trimmed(text), out);
}

}  // namespace

WildMonsterArea::WildMonsterArea(MonsterType type, int32_t id, WarRoleOwn own)
    : m_Type(type), m_Id(id), m_Own(own), bLogic(true) {
    // The zero point of the schedule: Logic compares the time nodes with the time passed since
    // here.
    m_nCurTime = CommonFunc::GetNowTime();
    Init();
}

const MonsterRefreshTableItem* WildMonsterArea::GetMonsterRefreshLine(MonsterType type, int32_t areaId) {
    const int32_t level = Constant::WarlevelId;
    // The first matching row wins; further rows for the same type, area and level are not looked
    // at.
    for (const MonsterRefreshTableItem& row : MonsterRefreshTableMgr::Instance().GetAllItem())
        if (row.Refresh_Type == static_cast<int>(type) && row.Refresh_AreaID == areaId &&
            row.Refresh_MapID == level)
            return &row;
    return nullptr;
}

std::vector<int32_t> WildMonsterArea::GetWildMonsterLine(MonsterType type, int32_t areaId) {
    std::vector<int32_t> keys;
    const int32_t level = Constant::WarlevelId;
    // Table order is kept, and it decides which placement a unit gets first.
    for (const WildMonsterTableItem& row : WildMonsterTableMgr::Instance().GetAllItem())
        if (row.Monster_Type == static_cast<int>(type) && row.Monster_AreaID == areaId &&
            row.Monster_MapID == level)
            keys.push_back(row.Monster_Index);
    return keys;
}

void WildMonsterArea::Init() {
    Wrote();
    if (m_Id < 0) return;
    const MonsterRefreshTableItem* row = GetMonsterRefreshLine(m_Type, m_Id);
    if (row == nullptr) return;
    listWild = GetWildMonsterLine(m_Type, m_Id);
    if (listWild.empty()) return;
    // Walks listWild, so it has to come after the keys are collected.
    ReadPlacements();
    // A spawn's lists take their room here, at the battle's start, rather than in its first step.
    TemplistWild.reserve(listWild.size());
    m_RoleList.reserve(listWild.size());
    const auto times = CellSyntax::Split(row->Refresh_TimeNode, '|');
    const auto groups = CellSyntax::Split(row->Refresh_RoleIdList, '|');
    const auto cds = CellSyntax::Split(row->Refresh_CD, '|');
    // The three cells are read side by side: times "30|90", groups "{300,301}|{302}" and cooldowns
    // "60|-1" make two triggers. With unequal counts the whole schedule is left out, as entries
    // could be paired wrongly.
    if (times.size() != groups.size() || times.size() != cds.size()) return;
    for (size_t i = 0; i < times.size(); ++i) {
        int32_t time = -1;
        if (!ParseInt(times[i], time)) {
            Debug::LogError("MonsterRefresh row " + std::to_string(row->Refresh_Index) +
                            " Refresh_TimeNode entry " + std::to_string(i) +
                            " is not an integer; the schedule ends there");
            break;
        }
        // Ends the schedule rather than skipping one entry: "30|-1|90" loads only the first time.
        if (time < 0 || Trimmed(groups[i]).empty()) break;
        int32_t cd = -1;
        if (!ParseInt(cds[i], cd)) {
            Debug::LogError("MonsterRefresh row " + std::to_string(row->Refresh_Index) +
                            " Refresh_CD entry " + std::to_string(i) +
                            " is not an integer; the schedule ends there");
            break;
        }
        AddTrigger(time, groups[i], cd);
    }
}

void WildMonsterArea::AddTrigger(int32_t time, std::string_view idList, int32_t cd) {
    Wrote();
    MonsterTrigger t;
    t.m_nTimeNode = time;
    t.m_nCD = cd;
    std::string ids;
    // Braces are dropped wherever they stand, so "{300,301}" becomes "300,301" and yields the ids
    // 300 and 301.
    for (const char c : idList)
        if (c != '{' && c != '}') ids.push_back(c);
    for (const std::string_view part : CellSyntax::Split(ids, ',')) {
        int32_t u = 0;
        if (ParseInt(part, u)) {
            t.m_MonsterIDList.push_back(u);
        } else {
            Debug::LogError("MonsterRefresh area " + std::to_string(m_Id) + ": unit id \"" +
                            std::string(part) + "\" is not an integer and is left out of its group");
        }
    }
    m_pRefreshTriggerList.push_back(std::move(t));
}

void WildMonsterArea::Logic() {
    if (!bLogic) return;
    const int32_t now = CommonFunc::GetNowTime();
    // The index moves on only when nothing fired, since an erase slides the next trigger into
    // place i. If several are due in one step they fire in list order, and each removes the group
    // of the one before.
    for (size_t i = 0; i < m_pRefreshTriggerList.size();) {
        if (now - m_nCurTime >= m_pRefreshTriggerList[i].m_nTimeNode) {
            Wrote();
            // Moved out before the erase, so that it outlives its list entry; it is then kept as
            // the group to respawn.
            MonsterTrigger fired = std::move(m_pRefreshTriggerList[i]);
            m_pRefreshTriggerList.erase(m_pRefreshTriggerList.begin() + static_cast<std::ptrdiff_t>(i));
            Release0();
            CreatRoles(fired);
            pRefreshTrigger = std::move(fired);
            // A cooldown still running for the previous group no longer counts.
            bStartCD = false;
        } else {
            ++i;
        }
    }
    // Also runs in the step of a spawn: a group that produced no role begins its cooldown at once,
    // if it has one.
    CheckRefresh(now);
}

void WildMonsterArea::CheckRoleList() {
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    // Being dead is not enough: a role stays listed until its death show has ended, so the
    // cooldown cannot begin earlier. A role the registry no longer knows goes at once.
    const size_t gone = std::erase_if(m_RoleList, [&](int32_t index) {
        const WarRole* role = registry.GetWarRole(index);
        if (role == nullptr) return true;
        const Unit* unit = role->GetUnit();
        return unit != nullptr && unit->Dead() && unit->DeadEnd();
    });
    if (gone != 0) Wrote();
}

void WildMonsterArea::CheckRefresh(int32_t now) {
    // Remembered before the list is trimmed, so that a clearing is counted in the step it happens
    // and not again while the camp stays empty.
    const bool held = !m_RoleList.empty();
    CheckRoleList();
    if (held && m_RoleList.empty()) BattleCensus::Note(CensusCount::MonsterCampsCleared);
    // A negative cooldown means that the group does not come back.
    if (pRefreshTrigger.m_nCD < 0) {
        // Written only when it changes: the area is checked every frame.
        if (bStartCD) {
            bStartCD = false;
            Wrote();
        }
        if (m_RoleList.empty()) bKeepMiniIcon = false;
        return;
    }
    if (!m_RoleList.empty()) return;
    // With the group gone, the icon may be removed as soon as the fog uncovers its point.
    bKeepMiniIcon = false;
    if (!bStartCD) {
        Wrote();
        m_nRtime = CommonFunc::GetNowTime();
        bStartCD = true;
    }
    // Counted from the first step that found the camp empty: emptied at 100 with a cooldown of 60,
    // it respawns in the first step at 160 or later.
    if (now - m_nRtime >= pRefreshTrigger.m_nCD) {
        BattleCensus::Note(CensusCount::MonsterCampsRespawned);
        Wrote();
        CreatRoles(pRefreshTrigger);
        // If the respawn made no role, the list is still empty and the next step starts a new
        // cooldown.
        bStartCD = false;
    }
}

void WildMonsterArea::ReadPlacements() {
    placements_.clear();
    for (const int32_t k : listWild) {
        const WildMonsterTableItem* row = WildMonsterTableMgr::Instance().GetItem(k);
        // Keys dropped here stay in listWild; FreePlacement passes over them because they have no
        // entry.
        if (row == nullptr || row->Monster_RoleID.empty()) continue;
        Placement p;
        p.key = k;
        p.roles = row->RoleIds();
        p.pos = row->Monster_Pos;
        p.rot = row->Monster_Rotation;
        // Parsed once, here, and only the outcome is kept: a bad cell is reported when a spawn
        // wants the placement, not at the start.
        p.readable = ReadTriple(p.pos, p.at) == Triple::Read && ReadTriple(p.rot, p.turn) == Triple::Read;
        placements_.emplace(k, std::move(p));
    }
}

const WildMonsterArea::Placement* WildMonsterArea::FreePlacement(int32_t unitId) const {
    // A negative entry of a unit list holds no unit.
    if (unitId < 0) return nullptr;
    for (const int32_t k : TemplistWild) {
        const auto it = placements_.find(k);
        if (it == placements_.end()) continue;
        const std::vector<int>& roles = it->second.roles;
        // The pointer leads into placements_, so it holds only until ReadPlacements fills that
        // again.
        if (std::find(roles.begin(), roles.end(), unitId) != roles.end()) return &it->second;
    }
    return nullptr;
}

std::string WildMonsterArea::GetDate(int32_t unitId, std::string_view column, int32_t& key) const {
    const Placement* p = FreePlacement(unitId);
    if (p == nullptr) return {};
    key = p->key;
    // Any column name other than "Monster_Pos" gives the rotation. `key` is set only when a
    // placement was found.
    return column == "Monster_Pos" ? p->pos : p->rot;
}

void WildMonsterArea::CreatRoles(const MonsterTrigger& trigger) {
    Wrote();
    // Comes before the early return, so the old icon goes even when the new group is empty.
    SetDeleMiniIconSignl();
    const int32_t n = static_cast<int32_t>(trigger.m_MonsterIDList.size());
    if (n < 1 || listWild.empty()) return;
    // Every spawn starts with all placements free again.
    TemplistWild = listWild;
    // Drawn on every client for every spawn, although only the minimap uses it.
    RandomN = LockStepTools::RandomNum_Int(0, n, kCarrierChannel);
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    for (int32_t i = 0; i < n; ++i) {
        const int32_t u = trigger.m_MonsterIDList[static_cast<size_t>(i)];
        const Placement* place = FreePlacement(u);
        if (place == nullptr || place->pos.empty() || place->rot.empty()) {
            Debug::Log("怪物ID=" + std::to_string(u) + "信息不对，找不到对应刷新复活信息，检查表格");
            // The unit is left out but keeps its place in the count: if it was the drawn carrier,
            // this spawn has no icon.
            continue;
        }
        const int32_t key = place->key;
        // Used up, so that equal ids in one group get different places: with placements 5 and 6
        // both fitting unit 300, the ids 300,300 take 5 and then 6. An unreadable placement is
        // used up too and is not tried again in this spawn.
        std::erase(TemplistWild, key);
        if (!place->readable) {
            Vector3d at, turn;
            // Parsed again only for the log line; the rotation is looked at only when the position
            // is readable.
            if (ParseTriple(place->pos, key, "Monster_Pos", at))
                ParseTriple(place->rot, key, "Monster_Rotation", turn);
            continue;
        }
        const int32_t index = WarAPI::CreatRole(m_Own, WarRoleType::Monster, u, 0, place->at, place->turn, "",
                                                -1, false, WarRoleOtherType::OtherType_Ordinary);
        if (index < 0) continue;
        if (std::find(m_RoleList.begin(), m_RoleList.end(), index) == m_RoleList.end())
            m_RoleList.push_back(index);
        const UnitBase* base = UnitBaseManager::Instance().GetItem(u);
        if (i == RandomN && base != nullptr && base->Type != kFountainSubType) {
            MiniIndex = IMonsterAreaMiniMap::Current().AddSignal(index);
            // Remembered apart from the role, because the fog check needs the point after the role
            // is gone.
            if (const WarRole* role = registry.GetWarRole(index)) CheckPoint = role->GetPoint2d();
        }
    }
    RandomN = -1;
    bKeepMiniIcon = true;
}

void WildMonsterArea::SetDeleMiniIconSignl() {
    // Makes a second call harmless, and keeps -1, the id for no icon, from reaching the minimap.
    if (MiniIndex < 0) return;
    IMonsterAreaMiniMap::Current().SetDeleMiniIconSignlById(MiniIndex);
    // Zero tells MiniMapCheckLogic that there is no icon to watch.
    CheckPoint = Vector2d::zero();
    MiniIndex = -1;
}

void WildMonsterArea::Release0() {
    Wrote();
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    // A copy: the removal may reach back into the registry's lists.
    const std::vector<int32_t> roles = m_RoleList;
    for (const int32_t index : roles)
        if (WarRole* role = registry.GetWarRole(index)) WarAPI::OneRoleDie(role);
    m_RoleList.clear();
    RandomN = -1;
}

void WildMonsterArea::Release() {
    Wrote();
    m_pRefreshTriggerList.clear();
    Release0();
}

void WildMonsterArea::MiniMapCheckLogic() {
    if (CheckPoint == Vector2d::zero() || bKeepMiniIcon) return;
    // The battle plane's y is the world's z, and the height is taken as 0.
    if (IMonsterAreaFog::Current().IsVisible(CheckPoint.x.ToFloat(), 0.0f, CheckPoint.y.ToFloat()))
        SetDeleMiniIconSignl();
}

void WildMonsterArea::Hash(StateHasher& h) const {
    // A hashed field that changes without a call to Wrote could leave the kept run out of date.
    h.AddKeptRun(kept_, written_, [this](StateHasher& r) { HashValues(r); });
}

void WildMonsterArea::HashValues(StateHasher& h) const {
    // The icon's id and point stay out of the hash: they depend on the installed minimap and the
    // local player's fog, which may differ between clients.
    h.Add(static_cast<int32_t>(m_Type));
    h.Add(m_Id);
    h.Add(static_cast<int32_t>(m_Own));
    h.Add(bLogic);
    h.Add(m_nCurTime);
    h.Add(m_nRtime);
    const auto trigger = [&](const MonsterTrigger& t) {
        h.Add(t.m_nTimeNode);
        // The size goes in ahead of the ids, so that groups {1},{2,3} and {1,2},{3} do not feed
        // the same values.
        h.Add(static_cast<uint64_t>(t.m_MonsterIDList.size()));
        for (const int32_t u : t.m_MonsterIDList) h.Add(u);
        h.Add(t.m_nCD);
    };
    h.Label("triggers");
    h.Add(static_cast<uint64_t>(m_pRefreshTriggerList.size()));
    for (const MonsterTrigger& t : m_pRefreshTriggerList) trigger(t);
    h.Label("pRefreshTrigger");
    trigger(pRefreshTrigger);
    h.Label("m_RoleList");
    h.Add(static_cast<uint64_t>(m_RoleList.size()));
    for (const int32_t r : m_RoleList) h.Add(r);
    h.Label("listWild");
    h.Add(static_cast<uint64_t>(listWild.size()));
    for (const int32_t k : listWild) h.Add(k);
    h.Label("bStartCD");
    h.Add(bStartCD);
    h.Add(RandomN);
}

}  // namespace naval
