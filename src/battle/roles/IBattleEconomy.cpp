/*
 * Keeps one shared pointer that is never null, falling back to a do-nothing economy, so Current
 * needs no check.
 */
#include "battle/roles/IBattleEconomy.h"

namespace naval {

namespace {
IBattleEconomy g_emptyEconomy;
IBattleEconomy* g_economy = &g_emptyEconomy;
}  // namespace

IBattleEconomy& IBattleEconomy::Current() {
    return *g_economy;
}

void IBattleEconomy::Install(IBattleEconomy* economy) {
    g_economy = economy != nullptr ? economy : &g_emptyEconomy;
}

}  // namespace naval
