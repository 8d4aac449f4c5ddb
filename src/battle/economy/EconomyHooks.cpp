/*
 * Holds the single process-wide set of hooks, built empty on first use.
 */
#include "battle/economy/EconomyHooks.h"

namespace naval {

EconomyHooks& EconomyHooks::Current() {
    static EconomyHooks hooks;
    return hooks;
}

}  // namespace naval
