/*
 * Holds dead heroes in two lists: m_DieList stops a player being queued twice, and m_pRefreshList
 * carries the due time and place. AddDieRole fills both, and Logic reports the time left or
 * revives through WarAPI. Times are compared on Global::CombatTime, in milliseconds.
 */
#include "battle/roles/HeroReviveMgr.h"

#include <algorithm>

#include "battle/actions/units/IUnitRole.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "foundation/Constant.h"
#include "foundation/tables/GlobalConfigTableItem.h"

namespace naval {

namespace {
std::unique_ptr<HeroReviveMgr>& Slot() {
    static std::unique_ptr<HeroReviveMgr> instance;
    return instance;
}
std::function<void(int32_t, int32_t)>& CountdownSignal() {
    static std::function<void(int32_t, int32_t)> signal;
    return signal;
}
}  // namespace

HeroReviveMgr& HeroReviveMgr::GetInstance() {
    if (!Slot()) Slot() = std::make_unique<HeroReviveMgr>();
    return *Slot();
}

HeroReviveMgr* HeroReviveMgr::CurrentInstance() {
    return Slot().get();
}

void HeroReviveMgr::Clear() {
    // The countdown signal sits in its own static, so it outlives the manager and serves the next
    // one.
    Slot().reset();
}

void HeroReviveMgr::SetReviveCDSignal(std::function<void(int32_t, int32_t)> signal) {
    CountdownSignal() = std::move(signal);
}

void HeroReviveMgr::AddDieRole(WarRole* role, Vector2d pos, float rotation) {
    if (role == nullptr || role->GetRoleIndex() < 0) return;
    const int32_t player = role->PlayerID();
    if (std::find(m_DieList.begin(), m_DieList.end(), player) != m_DieList.end()) return;
    m_DieList.push_back(player);
    // The due time is fixed here, so levels gained while dead do not change it.
    m_pRefreshList.emplace_back(player, Global::CombatTime + GetReviveCD(role), pos, rotation);
}

int32_t HeroReviveMgr::GetReviveCD(const WarRole* role) {
    const GlobalConfigTableItem* row =
        GlobalConfigTableManager::Instance().GetGlobalConfigItem(GlobalEnum::BaseReviveCD);
    const int32_t base = row != nullptr ? row->ConfigValue.ToInt() : 0;
    const int32_t level = role != nullptr ? role->Level() : 1;
    // Battle time divides to whole minutes: level 5 at 130000 ms gives 1000 x (5 + 2) - 1000, so
    // 6000 ms on top of the base.
    int32_t cd = base + 1000 * (level + Global::CombatTime / 60000) - 1000;
    if (Constant::WarlevelId == 2) cd += kTutorialHold;
    return cd;
}

void HeroReviveMgr::Logic() {
    if (!bLogic) return;
    const int32_t nowTime = Global::CombatTime;
    for (auto it = m_pRefreshList.begin(); it != m_pRefreshList.end();) {
        // Taken before the entry can be erased; erasing from a list leaves its other iterators
        // valid.
        const auto next = std::next(it);
        if (nowTime < it->endTime) {
            // The division cuts down: 2999 ms left is reported as 2, and anything under a second
            // as 0.
            if (CountdownSignal()) CountdownSignal()(it->PlayId, (it->endTime - nowTime) / 1000);
        } else {
            const int32_t revived = WarAPI::ReviveRole(it->PlayId, it->Pos, it->rotation);
            std::erase(m_DieList, revived);
            m_pRefreshList.erase(it);
        }
        it = next;
    }
}

void HeroReviveMgr::Hash(StateHasher& h) const {
    h.Label("HeroReviveMgr");
    h.Add(static_cast<uint64_t>(m_DieList.size()));
    for (const int32_t id : m_DieList) h.Add(id);
    h.Add(static_cast<uint64_t>(m_pRefreshList.size()));
    for (const ReviveCD& cd : m_pRefreshList) {
        h.Add(cd.PlayId);
        h.Add(cd.endTime);
        h.Add(cd.Pos);
        h.Add(FInt(cd.rotation));
    }
}

}  // namespace naval
