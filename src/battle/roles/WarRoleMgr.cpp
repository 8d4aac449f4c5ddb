/*
 * Registers the roles of one battle under rising indices and answers queries by index, player,
 * camp and distance. AddRole enters a role in the map, the index array and the lists; DelWarRole
 * takes it out of them before releasing it, while Forget only takes it out. The lists hold
 * indices, which GetWarRole turns back into roles. Writes to them move listsWritten_, which tells
 * Hash when its kept run is out of date. UpdataFrontPosition rebuilds the front lines from unit
 * positions, and IsAtTheFront answers from the last rebuild.
 */
#include "battle/roles/WarRoleMgr.h"

#include <algorithm>

#include "battle/actions/units/Unit.h"
#include "battle/common/Global.h"
#include "battle/common/LockStepTools.h"
#include "battle/common/RoomInformation.h"
#include "battle/common/StateHasher.h"
#include "battle/roles/WarRole.h"
#include "platform/engine/GameObject.h"

namespace naval {

namespace {

std::unique_ptr<WarRoleMgr>& Slot() {
    static std::unique_ptr<WarRoleMgr> instance;
    return instance;
}

// Kept outside the registry, so the signal survives Clear and also serves the next battle's
// registry.
std::function<void()>& RoleInitSignal() {
    static std::function<void()> signal;
    return signal;
}

}  // namespace

WarRoleMgr& WarRoleMgr::GetInstance() {
    if (!Slot()) Slot() = std::make_unique<WarRoleMgr>();
    return *Slot();
}

WarRoleMgr* WarRoleMgr::CurrentInstance() {
    return Slot().get();
}

void WarRoleMgr::Clear() {
    if (!Slot()) return;
    // Roles are released while the slot still holds the registry. Anything a release does through
    // GetInstance then reaches this registry instead of making a new one.
    Slot()->ClearAllRoleMap();
    Slot().reset();
}

void WarRoleMgr::SetRoleInitSignal(std::function<void()> signal) {
    RoleInitSignal() = std::move(signal);
}

// Both lists need the room because UpdataFrontPosition swaps them on each run.
WarRoleMgr::WarRoleMgr() {
    frontPositionDict.reserve(kFrontKeys);
    frontScratch_.reserve(kFrontKeys);
}

// Defined here, where Unit is a complete type, because destroying releasedUnits_ deletes units.
WarRoleMgr::~WarRoleMgr() = default;

bool WarRoleMgr::ToCreatWar(GameObject* self, GameObject* enemy, GameObject* neutral, GameObject* bullet,
                            GameObject* effect) {
    if (self == nullptr || enemy == nullptr || neutral == nullptr || bullet == nullptr || effect == nullptr)
        return false;
    m_selfParent = self;
    m_enemyParent = enemy;
    m_neutralParent = neutral;
    m_bulletlParent = bullet;
    m_effectlParent = effect;
    return true;
}

// Red maps to the self parent and Blue to the enemy parent. The answer is null for other camps and
// before ToCreatWar has succeeded.
Transform* WarRoleMgr::GetParentTrans(WarRoleOwn own) const {
    GameObject* parent = own == WarRoleOwn::RedTeam    ? m_selfParent
                         : own == WarRoleOwn::BlueTeam ? m_enemyParent
                         : own == WarRoleOwn::Neutral  ? m_neutralParent
                                                       : nullptr;
    return parent != nullptr ? parent->transform() : nullptr;
}

std::string WarRoleMgr::GetCampStr(WarRoleOwn own) {
    switch (own) {
        case WarRoleOwn::RedTeam:
            return "Self_";
        case WarRoleOwn::BlueTeam:
            return "Enemy_";
        case WarRoleOwn::Neutral:
            return "Neutral_";
        default:
            return {};
    }
}

// ---- Registration ---------------------------------------------------------------

void WarRoleMgr::StockNodes(std::size_t roles) {
    StockMapNodes<decltype(m_WarRoleMap)>(roles);
}

void WarRoleMgr::AddRole(WarRole* role) {
    if (role == nullptr) return;
    ++listsWritten_;
    // Set before RoleChange, which files the role under this index.
    role->m_nRoleIndex = roleindex;
    // Indices only grow, so a new role's entry goes in at the end: one look there, no search.
    if (TryEmplaceRising(m_WarRoleMap, roleindex, role).second) {
        SetByIndex(roleindex, role);
        roleList.push_back(roleindex);
        // The kind is read once, here: a role must already have its unit when it is added, or it
        // enters neither the architecture nor the hero list.
        const Unit* unit = role->GetUnit();
        if (unit != nullptr && unit->MainType() == UnitMainType::Architecture)
            architectureList.push_back(roleindex);
        else if (unit != nullptr && unit->MainType() == UnitMainType::Hero)
            heroList.push_back(roleindex);
    }
    RoleChange(role, true);
    ++roleindex;
}

std::vector<int32_t>* WarRoleMgr::CampList(WarRoleOwn own) {
    switch (own) {
        case WarRoleOwn::RedTeam:
            return &m_RedRoleList;
        case WarRoleOwn::BlueTeam:
            return &m_BlueRoleList;
        case WarRoleOwn::Neutral:
            return &m_NeutralRoleList;
        default:
            return nullptr;
    }
}

void WarRoleMgr::Erase(std::vector<int32_t>& list, int32_t index) {
    // Removes the first match only, which is enough because an index is entered once per list. The
    // order of the rest is kept, since it is walked and hashed.
    const auto it = std::find(list.begin(), list.end(), index);
    if (it != list.end()) list.erase(it);
}

// Works on the camp the role has at the moment of the call. To change camp, remove the role first,
// then change m_Own, then add it; otherwise its index stays in the old camp's list.
void WarRoleMgr::RoleChange(WarRole* role, bool add) {
    if (role == nullptr) return;
    ++listsWritten_;
    std::vector<int32_t>* list = CampList(role->m_Own);
    if (list == nullptr) return;
    const int32_t index = role->m_nRoleIndex;
    // The presence test makes repeated adds and removes harmless.
    const bool present = std::find(list->begin(), list->end(), index) != list->end();
    if (add && !present) list->push_back(index);
    if (!add && present) Erase(*list, index);
}

void WarRoleMgr::RemoveFromRoleList(int32_t index) {
    const auto it = std::find(roleList.begin(), roleList.end(), index);
    if (it == roleList.end()) return;
    ++listsWritten_;
    // Say the list is 4, 5, 6 and a walk has just visited 5, so its cursor is 2. Removing 5 at
    // position 1 lowers the cursor to 1, where 6 now stands. Removing 6 at position 2 leaves the
    // cursor alone.
    const size_t at = static_cast<size_t>(it - roleList.begin());
    roleList.erase(it);
    // A walk past this position goes on with the role that moved into it.
    for (size_t* next : cursors_)
        if (at < *next) --*next;
}

void WarRoleMgr::DelWarRole(WarRole* role) {
    if (role == nullptr) return;
    const auto it = m_WarRoleMap.find(role->m_nRoleIndex);
    // The pointer must match too: indices restart after ClearAllRoleMap, so a stale role's index
    // may belong to another role by now.
    if (it == m_WarRoleMap.end() || it->second != role) return;
    DelWarRole(role->m_nRoleIndex);
}

// Leaves m_NoDelRoleMap alone, so a parked hero can still be found by player id after its removal
// here.
void WarRoleMgr::DelWarRole(int32_t index) {
    const auto it = m_WarRoleMap.find(index);
    if (it == m_WarRoleMap.end() || it->second == nullptr) return;
    ++listsWritten_;
    WarRole* role = it->second;
    RoleChange(role, false);
    // Out of the map before the release, so that the release never finds it registered.
    m_WarRoleMap.erase(it);
    SetByIndex(index, nullptr);
    RemoveFromRoleList(index);
    Erase(architectureList, index);
    Erase(heroList, index);
    // Comes last, as nothing here may rely on the role once it is released.
    role->Release(false);
}

void WarRoleMgr::Forget(WarRole* role) {
    if (role == nullptr) return;
    ++listsWritten_;
    const auto it = m_WarRoleMap.find(role->m_nRoleIndex);
    if (it != m_WarRoleMap.end() && it->second == role) {
        RoleChange(role, false);
        m_WarRoleMap.erase(it);
        SetByIndex(role->m_nRoleIndex, nullptr);
        RemoveFromRoleList(role->m_nRoleIndex);
        Erase(architectureList, role->m_nRoleIndex);
        Erase(heroList, role->m_nRoleIndex);
    }
    // Searched by pointer rather than by player id, so that no entry under any key still points to
    // the role. This runs even for a role that is no longer registered, as a parked one may be.
    for (auto p = m_NoDelRoleMap.begin(); p != m_NoDelRoleMap.end();) {
        if (p->second == role)
            p = m_NoDelRoleMap.erase(p);
        else
            ++p;
    }
}

void WarRoleMgr::ClearAllRoleMap() {
    // The releases need their own copy of the pointers, because the map is emptied before the
    // first of them.
    std::vector<WarRole*> roles;
    ++listsWritten_;
    for (const auto& [index, role] : m_WarRoleMap)
        if (role != nullptr) roles.push_back(role);
    // Emptied first: a role being released is never found registered.
    m_WarRoleMap.clear();
    byIndex_.clear();
    m_NoDelRoleMap.clear();
    m_RedRoleList.clear();
    m_BlueRoleList.clear();
    m_NeutralRoleList.clear();
    // A walk in progress would otherwise hold a position beyond the emptied list. From 0 it ends
    // at once, or visits roles added afterwards from the first one.
    for (size_t* next : cursors_) *next = 0;
    roleList.clear();
    architectureList.clear();
    heroList.clear();
    roleindex = 1;
    for (WarRole* role : roles) role->Release(false);
    // Every unit is released now; none is left to refer to another.
    releasedUnits_.clear();
}

void WarRoleMgr::KeepReleasedUnit(std::unique_ptr<Unit> unit) {
    if (unit) releasedUnits_.push_back(std::move(unit));
}

// ---- Lookups ----------------------------------------------------------------------

void WarRoleMgr::SetByIndex(int32_t index, WarRole* role) {
    if (index < 0) return;
    const auto at = static_cast<size_t>(index);
    // Grows only to store a role. With 3 slots, storing at index 5 makes 6 and leaves 3 and 4
    // null. Clearing beyond the end needs no slot, as GetWarRole already answers null there.
    if (at >= byIndex_.size()) {
        if (role == nullptr) return;
        byIndex_.resize(at + 1, nullptr);
    }
    byIndex_[at] = role;
}

WarRole* WarRoleMgr::GetRole(int32_t playerId) const {
    // A walk over all roles in index order, so the lowest index wins if several share a player id.
    // Prefer GetWarRole where the index is known.
    for (const auto& [index, role] : m_WarRoleMap)
        if (role != nullptr && role->PlayerID() == playerId) return role;
    return nullptr;
}

WarRole* WarRoleMgr::GetSelf() const {
    const IRoomInformation* room = LockStepTools::roomInformation();
    return room != nullptr ? GetRole(room->MyPlayerId()) : nullptr;
}

void WarRoleMgr::SetProtagonistIndex(WarRole* role) {
    if (role == nullptr) return;
    ProtagonistIndex = role->m_nRoleIndex;
    // Raised after the index is stored, so a listener already sees the new hero. The overload
    // taking an index stores it without raising the signal.
    if (RoleInitSignal()) RoleInitSignal()();
}

// ---- Parked heroes ------------------------------------------------------------------

void WarRoleMgr::AddNoDelRole(WarRole* role) {
    if (role == nullptr) return;
    // An existing entry is kept: a second role for the same player is not parked until
    // DeleNoDelRole has removed the first.
    m_NoDelRoleMap.emplace(role->PlayerID(), role);
}

bool WarRoleMgr::BHaveNoDelRole(int32_t playerId) const {
    return m_NoDelRoleMap.count(playerId) != 0;
}

WarRole* WarRoleMgr::GetNoDelRole(int32_t playerId) const {
    if (playerId < 0) return nullptr;
    const auto it = m_NoDelRoleMap.find(playerId);
    return it == m_NoDelRoleMap.end() ? nullptr : it->second;
}

void WarRoleMgr::DeleNoDelRole(int32_t playerId) {
    if (playerId < 0) return;
    m_NoDelRoleMap.erase(playerId);
}

// ---- Front lines ------------------------------------------------------------------

int32_t WarRoleMgr::FrontKey(const WarRole* role) {
    // Lanes are grouped in pairs: 1 and 2 give group 1, 3 and 4 give group 2. For a camp whose
    // value is 2, lane 3 gives 2 * 1000 + 2 = 2002. The camps' keys stay apart as long as a group
    // is below 1000.
    return static_cast<int32_t>(role->m_Own) * 1000 + (role->marchLineId + 1) / 2;
}

void WarRoleMgr::UpdataFrontPosition() {
    // Worked out in the other kept list, which then becomes the fronts by key.
    std::vector<std::pair<int32_t, FInt>>& fronts = frontScratch_;
    fronts.clear();
    for (const auto& [index, role] : m_WarRoleMap) {
        const Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
        if (unit == nullptr) continue;
        const int32_t key = FrontKey(role);
        const FInt x = unit->Position.x;
        // A linear search, because the list is sorted only after the loop.
        const auto it =
            std::find_if(fronts.begin(), fronts.end(), [key](const auto& f) { return f.first == key; });
        // Red's front is its largest x, every other camp's its smallest. With a front at 40, a
        // unit at 55 moves Red's front and one at 30 does not; for Blue it is the other way round.
        if (it != fronts.end() && !(role->m_Own == WarRoleOwn::RedTeam ? x > it->second : x < it->second))
            continue;
        // Only a unit that would set its front is asked whether it counts: most stand behind it,
        // and the invisibility state is kept apart from the unit.
        if (unit->Dead()) continue;
        if (unit->Invisible && unit->Invisible->Invisible()) continue;
        if (it == fronts.end())
            fronts.emplace_back(key, x);
        else
            it->second = x;
    }
    // Keys are unique here, so the order is that of the map this was: by key.
    std::sort(fronts.begin(), fronts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The old fronts become the next run's scratch list, so the storage of both is reused.
    frontPositionDict.swap(fronts);
}

bool WarRoleMgr::IsAtTheFront(const WarRole* role, int32_t distance) const {
    const Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
    if (unit == nullptr) return false;
    const int32_t key = FrontKey(role);
    // The binary search relies on UpdataFrontPosition leaving the list sorted by key.
    const auto it = std::lower_bound(frontPositionDict.begin(), frontPositionDict.end(), key,
                                     [](const auto& front, int32_t k) { return front.first < k; });
    // A lane group in which no living, visible unit was found has no front, so no role is at it.
    if (it == frontPositionDict.end() || it->first != key) return false;
    const FInt d = Global::RangeConversion(FInt(distance));
    // The bound is strict and d reaches back from the front. With a front at 100 and d = 10, Blue
    // counts below 110, while Red counts above 90, so a Red unit exactly at 90 does not.
    if (role->m_Own != WarRoleOwn::RedTeam) return unit->Position.x < it->second + d;
    return unit->Position.x > it->second - d;
}

WarRole* WarRoleMgr::GetNearestWarRole(const WarRole* role, const std::vector<int32_t>& list,
                                       const FilterOwn& filter) const {
    if (role == nullptr) return nullptr;
    FInt best = FInt::MaxValue;
    WarRole* answer = nullptr;
    const Vector2d from = role->GetPoint2d();
    for (const int32_t index : list) {
        WarRole* other = GetWarRole(index);
        const Unit* unit = other != nullptr ? other->GetUnit() : nullptr;
        if (unit == nullptr || unit->Dead()) continue;
        // An empty filter lets all camps through.
        if (filter && !filter(other->m_Own)) continue;
        // Squared distances order the candidates just as real ones do, without a root. On a tie
        // the earlier entry of the list wins, so the answer depends on list order, which must be
        // the same on every device.
        const FInt d = Vector2d::DistanceSquared(other->GetPoint2d(), from);
        if (best > d) {
            best = d;
            answer = other;
        }
    }
    return answer;
}

WarRole* WarRoleMgr::GetNearestArchitecture(const WarRole* role) const {
    // Takes buildings of all camps, the role's own included.
    return GetNearestWarRole(role, architectureList, [](WarRoleOwn) { return true; });
}

WarRole* WarRoleMgr::GetNearestEnemyHero(const WarRole* role) const {
    if (role == nullptr) return nullptr;
    const WarRoleOwn own = role->m_Own;
    // Any other camp counts as enemy here, so neutral heroes are included.
    return GetNearestWarRole(role, heroList, [own](WarRoleOwn o) { return o != own; });
}

// ---- Hash ---------------------------------------------------------------------

void WarRoleMgr::Hash(StateHasher& h) const {
    h.Scope("registry");
    // The kept run is reused while listsWritten_ stands still. Code that changes roleindex or one
    // of these lists must move the counter, or the hash goes on describing the old contents.
    h.AddKeptRun(keptLists_, listsWritten_, [this](StateHasher& r) {
        r.Label("roleindex");
        r.Add(roleindex);
        StateHasher::OneWalk(r, [this](auto& s) {
            const auto list = [&s](const char* name, const std::vector<int32_t>& l) {
                s.Label(name);
                // The length goes in first so that neighbouring lists cannot blur: {1, 2}, {3} and
                // {1}, {2, 3} would otherwise add the same values.
                s.Add(static_cast<uint64_t>(l.size()));
                for (const int32_t i : l) s.Add(i);
            };
            list("roleList", roleList);
            list("architectureList", architectureList);
            list("heroList", heroList);
            list("m_RedRoleList", m_RedRoleList);
            list("m_BlueRoleList", m_BlueRoleList);
            list("m_NeutralRoleList", m_NeutralRoleList);
        });
    });
    // One walk for the dump and, untapped, mixed in registers.
    StateHasher::OneWalk(h, [this](auto& s) {
        s.Label("m_NoDelRoleMap");
        s.Add(static_cast<uint64_t>(m_NoDelRoleMap.size()));
        for (const auto& [playerId, role] : m_NoDelRoleMap) {
            s.Add(playerId);
            // The index stands in for the pointer, whose value differs between devices. 0 can mean
            // no role because indices start at 1.
            s.Add(role != nullptr ? static_cast<int32_t>(role->m_nRoleIndex) : 0);
        }
    });
    // While one role is hashed, the lines of the next three are on their way, a stage each.
    const size_t roles = roleList.size();
    // Null past the end lets the stages run empty over the last roles without a special case.
    const auto ahead = [&](size_t at) { return at < roles ? GetWarRole(roleList[at]) : nullptr; };
    // The roles move along the stages: this one, the next, the second, the third ahead.
    const WarRole* role = ahead(0);
    WarRole::PrefetchForHash(nullptr, nullptr, role);
    const WarRole* next = ahead(1);
    WarRole::PrefetchForHash(nullptr, role, next);
    const WarRole* second = ahead(2);
    WarRole::PrefetchForHash(role, next, second);
    const bool tapped = h.Tapped();
    for (size_t at = 0; at < roles; ++at) {
        const WarRole* const third = ahead(at + 3);
        // In the first round role, next and second are entries 0, 1 and 2, and third is entry 3.
        // The shift at the end of the loop then makes entry 1 the current role.
        WarRole::PrefetchForHash(next, second, third);
        // The name is built only when tapped, which spares a string per role in an ordinary hash.
        if (tapped) h.Scope("role " + std::to_string(roleList[at]));
        h.Label("registered");
        // Adding the presence itself makes a listed index without a role change the hash.
        h.Add(role != nullptr);
        if (role != nullptr) {
            const StateHasher::Whole whole(h, "role");
            role->Hash(h);
        }
        role = next;
        next = second;
        second = third;
    }
    // Derived from the roles: after them, so that a dump names a role before its front line.
    h.Scope("registry");
    StateHasher::OneWalk(h, [this](auto& s) {
        s.Label("frontPositionDict");
        s.Add(static_cast<uint64_t>(frontPositionDict.size()));
        // Sorted by key, so the order does not depend on which role set a front first.
        for (const auto& [key, x] : frontPositionDict) {
            s.Add(key);
            s.Add(x);
        }
    });
}

}  // namespace naval
