// Where the managers of the other battle systems are wired into the frame and
// the teardown, one line each as they land:
//   phases.Install(FramePhase::BuffManager_FixedUpdate, [] { ... FixedUpdate(Global::detalTime); });
//   phases.Install(TeardownStep::BuffManager_Clear, [] { ... Clear(); });
// A hook runs its manager only when that manager exists.

#include "battle/actions/skills/SkillManager.h"
#include "battle/common/Global.h"
#include "battle/economy/RecommendMgr.h"
#include "battle/loop/FramePhases.h"
#include "battle/roles/HeroReviveMgr.h"

namespace naval {

void InstallBattleManagers(FramePhases& phases) {
    phases.Install(FramePhase::SkillManager_Update,
                   [] { SkillManager::Instance().Update(Global::detalTime); });
    phases.Install(FramePhase::SkillManager_FixedUpdate,
                   [] { SkillManager::Instance().FixedUpdate(Global::detalTime); });
    phases.Install(TeardownStep::SkillManager_Clear, [] { SkillManager::Instance().Clear(); });
    phases.Install(TeardownStep::RecommendMgr_Clear, [] { RecommendMgr::Clear(); });
    phases.Install(FramePhase::HeroReviveMgr_Logic, [] { HeroReviveMgr::GetInstance().Logic(); });
}

}  // namespace naval
