// Where the managers of the other battle systems are wired into the frame and
// the teardown, one line each as they land:
//   phases.Install(FramePhase::BuffManager_FixedUpdate, [] { ... FixedUpdate(Global::detalTime); });
//   phases.Install(TeardownStep::BuffManager_Clear, [] { ... Clear(); });
// A hook runs its manager only when that manager exists.

#include "battle/actions/hits/HitDefinitionManager.h"
#include "battle/actions/skills/objects/SkillObjectHooks.h"
#include "battle/actions/skills/SkillManager.h"
#include "battle/attributes/buffs/BuffManager.h"
#include "battle/common/Global.h"
#include "battle/economy/RecommendMgr.h"
#include "battle/loop/FramePhases.h"
#include "battle/objects/capture/OccupyPointMgr.h"
#include "battle/roles/HeroReviveMgr.h"

namespace naval {

void InstallBattleManagers(FramePhases& phases) {
    // The buff effects that lay mines and frost objects lay them into this battle.
    InstallSkillObjectHooks(BuffManager::Instance().ObjectHooks());
    phases.Install(FramePhase::BuffManager_Update, [] { BuffManager::Instance().Update(Global::detalTime); });
    phases.Install(FramePhase::BuffManager_FixedUpdate,
                   [] { BuffManager::Instance().FixedUpdate(Global::detalTime); });
    phases.Install(TeardownStep::BuffManager_Clear, [] { BuffManager::Instance().Clear(); });
    // Buff effects spawn attack volumes: they are stepped with the frame and dropped at the end.
    phases.Install(FramePhase::HitDefinitionManager_Update,
                   [] { HitDefinitionManager::Instance().Update(Global::detalTime); });
    phases.Install(FramePhase::HitDefinitionManager_FixedUpdate,
                   [] { HitDefinitionManager::Instance().FixedUpdate(Global::detalTime); });
    phases.Install(TeardownStep::HitDefinitionManager_Clear, [] { HitDefinitionManager::Instance().Clear(); });
    phases.Install(FramePhase::SkillManager_Update,
                   [] { SkillManager::Instance().Update(Global::detalTime); });
    phases.Install(FramePhase::SkillManager_FixedUpdate,
                   [] { SkillManager::Instance().FixedUpdate(Global::detalTime); });
    phases.Install(TeardownStep::SkillManager_Clear, [] { SkillManager::Instance().Clear(); });
    phases.Install(TeardownStep::RecommendMgr_Clear, [] { RecommendMgr::Clear(); });
    phases.Install(FramePhase::HeroReviveMgr_Logic, [] { HeroReviveMgr::GetInstance().Logic(); });
    phases.Install(FramePhase::OccupyPointMgr_Logic, [] {
        if (OccupyPointMgr* points = OccupyPointMgr::CurrentInstance()) points->Logic();
    });
}

}  // namespace naval
