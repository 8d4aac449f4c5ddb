#pragma once

// The battle as the replay viewer shows it: at every start of the replay's battle, the HUD in
// its scene and, once it started, the HUD's teardown, the level's music and the battle's view.
// A long seek plays the battle headless and adds them at the frame sought; they are then built
// from the battle's state there (RebuildBattleView).

#include <functional>

#include "battle/loop/replay/ReplaySession.h"

namespace naval {

// Adds the viewer's scene content and start to `options`; `started` runs after the view is up.
void ShowReplayBattle(ReplaySessionOptions& options, std::function<void()> started);

// A HUD and battle view that joined a running battle show it as they would have had they watched
// it from its start: every role's look, overhead bar, effects, fog revealer and minimap icon as
// its set-up gives them. Writes view state only.
void RebuildBattleView();

}  // namespace naval
