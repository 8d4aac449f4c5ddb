#pragma once

// The battle-screen signals of the team windows that carry battle records: a
// kill tip's two roles and the recommendation logic's two suggested purchases.
// Signals with plain values live with the app's signals.

#include <array>

#include "battle/economy/EconomyHooks.h"
#include "platform/di/Signal.h"
// The two purchases suggested next (an empty entry has item id -1): declared with the store's.
#include "ui/battle/store/StoreSignals.h"

namespace naval {

class WarRole;

// Killer role, victim role (a capture point's tower role for a capture).
class Kill_TipSignal : public Signal<WarRole*, WarRole*> {};

}  // namespace naval
