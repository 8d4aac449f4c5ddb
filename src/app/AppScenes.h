#pragma once

#include <functional>
#include <string>
#include <vector>

namespace naval {

class SceneManager;

// The scenes of the game: the start scene "Main Scene" (its bootstrap and the
// object that carries windows across loads), the harbour "MainIslands" and
// the battle scenes of the war level table with their "_T" variants, each
// with its bootstrap and the "Camera_Main" camera.
class AppScenes {
  public:
    // Registers every component type, window class and scene of this layer.
    static void Register(SceneManager& scenes);
    // The battle scene names registered (table scenes and their "_T" variants).
    static std::vector<std::string> BattleSceneNames();
    // Adds the battle's own objects (its drivers) to every battle scene after this layer's,
    // with the scene's name; installed by the program.
    static void SetBattleSceneHook(std::function<void(const std::string& sceneName)> hook);
    static constexpr const char* kMainScene = "Main Scene";
    static constexpr const char* kIslands = "MainIslands";
};

}  // namespace naval
