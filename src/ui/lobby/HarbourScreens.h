#pragma once

namespace naval {

// Installs the harbour screens: their component and window classes (in place
// of the stand-in windows of the same names), the chat panel's mediation and
// the tavern coin signals in the harbour context, the islands' scenery in the
// harbour scene, and the screens the lobby commands talk to. Call at start-up
// after the app layer registered its scenes and before the first context is built.
class HarbourScreens {
  public:
    static void Register();
    // Forgets what Register installed outside the class tables (tests).
    static void Unregister();

    static constexpr const char* kIslandsTemplate = "UI/Prefab/MainMenu/Islands";
};

}  // namespace naval
