#pragma once

namespace naval {

// Installs the team windows of the battle HUD (left-up panel, team bar, kill
// feed, score window and team commands) in place of their stand-in windows,
// and the paths by which the battle reaches them: the kill and recommendation
// hooks of the economy, the team-command handler of the input records (through
// the minimap's ping) and the heroes' portrait and health signals. Call at
// start-up after the app layer registered its scenes.
class TeamHud {
  public:
    static void Register();
    static void RegisterComponents();
    static void InstallSignals();
};

}  // namespace naval
