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
    // Content a higher layer adds to a scene each time it is built, after the
    // scene's own objects (the harbour's islands, the battle's drivers); run in
    // the order added.
    static void AddSceneContent(std::string scene, std::function<void()> build);
    static void ClearSceneContent();
    static constexpr const char* kMainScene = "Main Scene";
    static constexpr const char* kIslands = "MainIslands";
};

}  // namespace naval
