/*
 * Holds the current effects object; Install swaps it, and null brings back the default that shows
 * nothing.
 */
#include "battle/objects/monsters/BattleEffects.h"

namespace naval {

namespace {
IBattleEffects g_none;
IBattleEffects* g_effects = &g_none;
}  // namespace

IBattleEffects& IBattleEffects::Current() {
    return *g_effects;
}

void IBattleEffects::Install(IBattleEffects* effects) {
    g_effects = effects != nullptr ? effects : &g_none;
}

}  // namespace naval
