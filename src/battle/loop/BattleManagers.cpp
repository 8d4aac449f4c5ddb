// Where the managers of the other battle systems are wired into the frame and
// the teardown, one line each as they land:
//   phases.Install(FramePhase::BuffManager_FixedUpdate, [] { ... FixedUpdate(Global::detalTime); });
//   phases.Install(TeardownStep::BuffManager_Clear, [] { ... Clear(); });
// A hook runs its manager only when that manager exists.

#include "battle/loop/FramePhases.h"

namespace naval {

void InstallBattleManagers(FramePhases&) {}

}  // namespace naval
