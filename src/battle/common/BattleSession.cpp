#include "battle/common/BattleSession.h"

#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "platform/engine/Debug.h"

namespace naval {

std::optional<BattleSession>& BattleSession::Slot() {
    static std::optional<BattleSession> slot;
    return slot;
}

void BattleSession::Begin(int32_t seed) {
    Slot().reset();
    Slot().emplace(BattleSession(seed));
    Global::CombatTime = 0;
    Global::InstallCombatClock();
}

void BattleSession::End() {
    Slot().reset();
    Global::CombatTime = 0;
}

BattleSession& BattleSession::Current() {
    if (!Slot()) {
        Debug::LogWarning("battle state used outside a battle: a session seeded with 0 is begun");
        Begin(0);
    }
    return *Slot();
}

void BattleSession::Hash(StateHasher& h) const {
    h.Scope("session");
    h.Label("random");
    random.Hash(h);
    h.Label("StepCount");
    h.Add(StepCount);
    h.Label("UnitSerials");
    h.Add(UnitSerials);
    h.Label("ItemSerials");
    h.Add(ItemSerials);
    h.Label("CombatTime");
    h.Add(static_cast<int32_t>(Global::CombatTime));
}

}  // namespace naval
