#pragma once

namespace naval {

// Installs the skill panel of the battle HUD: its component and window
// classes (in place of the stand-in window of the same name) and the HUD
// effect manager in every battle scene. Call at start-up after the app layer
// registered its scenes and the tables are loaded.
class BattleHud {
  public:
    static void Register();
    static void RegisterComponents();
};

}  // namespace naval
