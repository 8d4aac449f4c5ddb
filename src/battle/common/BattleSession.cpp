/*
 * Keeps the one running battle in slot_: Begin replaces it, End empties it, and both set the
 * combat clock, which lives in Global, back to 0. Hash labels each value before adding it.
 */
#include "battle/common/BattleSession.h"

#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "platform/engine/Debug.h"

namespace naval {

std::optional<BattleSession> BattleSession::slot_;

void BattleSession::Begin(int32_t seed) {
    slot_.reset();
    // The constructor is private, so the optional cannot build the session itself; it moves in one
    // built here.
    slot_.emplace(BattleSession(seed));
    Global::CombatTime = 0;
    Global::InstallCombatClock();
}

void BattleSession::End() {
    slot_.reset();
    Global::CombatTime = 0;
}

BattleSession& BattleSession::BeginStray() {
    Debug::LogWarning("battle state used outside a battle: a session seeded with 0 is begun");
    Begin(0);
    return *slot_;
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
