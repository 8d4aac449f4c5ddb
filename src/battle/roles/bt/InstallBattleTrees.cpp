/*
 * Binds the tree registration template to the four AI classes it works on.
 */
#include "battle/roles/bt/InstallBattleTrees.h"

#include "battle/roles/ai/GameAICommon.h"
#include "battle/roles/ai/MonsterAI.h"
#include "battle/roles/ai/PlayerAI.h"
#include "battle/roles/ai/SoldierAI.h"
#include "battle/roles/ai/TreviqSystem.h"
#include "battle/roles/bt/BattleTrees.h"

namespace naval {

void InstallBattleTrees() {
    // Passes the function's address; nothing is registered by this expression itself.
    TreviqSystem::SetTrees(&trees::RegisterBattleTrees<SoldierAI, MonsterAI, PlayerAI, GameAICommon>);
}

}  // namespace naval
