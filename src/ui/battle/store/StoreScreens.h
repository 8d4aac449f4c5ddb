#pragma once

namespace naval {

// Installs the battle store: its component and window classes, the signals of
// the recommendation flow, the economy's view hooks that reach the HUD through
// them, and the skill panel's deferral until the store closes. Call at
// start-up after the app layer registered its scenes.
class StoreScreens {
  public:
    static void Register();
    static void RegisterComponents();
};

}  // namespace naval
