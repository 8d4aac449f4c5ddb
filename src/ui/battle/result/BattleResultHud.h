#pragma once

namespace naval {

// Installs the battle's end screens: the death overlay, the result window
// (in place of the stand-in windows of the same names), the developer
// window's battle page, and in every battle scene the opener of the result
// window for a battle without its camera (headless). Call at start-up after
// the app layer registered its scenes.
class BattleResultHud {
  public:
    static void Register();
    static void RegisterComponents();
};

}  // namespace naval
