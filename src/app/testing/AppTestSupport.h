#pragma once

// A fixture for the app layer's tests: an engine on a manual clock over a
// fresh resource folder holding the game's tables, window templates and
// scenery templates (tests add files of their own), the game's scenes
// registered, the null sound output, and every static of this layer reset.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/AppHooks.h"
#include "app/AppScenes.h"
#include "app/testing/AppStatics.h"
#include "app/contexts/CrossContextSingletons.h"
#include "app/contexts/SignalContext.h"
#include "app/windows/PlaceholderWindows.h"
#include "app/windows/UIManager.h"
#include "foundation/audio/GameMusicMgr.h"
#include "foundation/audio/MusicMgr.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Screen.h"

namespace naval::testing {

inline std::filesystem::path AppSourceData() {
    const char* s = std::getenv("NAVAL_SOURCE_DIR");
    return std::filesystem::path(s ? s : ".") / "data";
}

// The harbour windows that the start command opens and whose screens (with
// their template classes) live in a higher layer, with their layers.
inline const std::vector<std::pair<std::string, int>>& HigherLayerWindows() {
    static const std::vector<std::pair<std::string, int>> w{
        {"MainIslandsConnect", 4}, {"PublicFunc", 2}, {"Drunkery", 2}, {"MainIslands", 2}};
    return w;
}

// The battle HUD windows whose screens live in a higher layer, with their layers.
inline const std::vector<std::pair<std::string, int>>& HigherLayerHudWindows() {
    static const std::vector<std::pair<std::string, int>> w{
        {"NRightDown", 2}, {"RightUp", 2}, {"TopUI", 2}, {"LeftUp", 2}, {"Kill_Tip", 2}, {"UITips_Text", 2}, {"Death", 2}};
    return w;
}

// A resource folder with copies of the game's data that the app layer reads;
// the windows of higher layers are empty stand-ins (their templates need
// classes this layer does not have).
class AppDataDir {
  public:
    AppDataDir() {
        namespace fs = std::filesystem;
        for (const char* sub : {"TxtTable", "UI", "Model"})
            fs::copy(AppSourceData() / sub, dir_.path() / sub, fs::copy_options::recursive);
        for (const auto& [name, layer] : HigherLayerWindows())
            dir_.Write("UI/Prefab/" + name + ".xml", PlaceholderWindows::StandInTemplate(name, layer));
        for (const auto& [name, layer] : HigherLayerHudWindows())
            dir_.Write("UI/Prefab/" + name + ".xml", PlaceholderWindows::StandInTemplate(name, layer));
    }
    // The game's own templates of those windows again (tests that install the higher layers).
    void RestoreHigherLayerWindows() const {
        namespace fs = std::filesystem;
        for (const auto& [name, layer] : HigherLayerWindows())
            fs::copy_file(AppSourceData() / "UI/Prefab" / (name + ".xml"),
                          dir_.path() / "UI/Prefab" / (name + ".xml"), fs::copy_options::overwrite_existing);
    }
    const std::filesystem::path& path() const { return dir_.path(); }
    void Write(const std::string& rel, const std::string& text) const { dir_.Write(rel, text); }

  private:
    TempDir dir_;
};

class AppFixture : public ::testing::Test {
  protected:
    AppFixture() : engine_(EngineConfig{data_.path(), {}, &clock_}) {
        AudioSystem::Install(nullptr);
        Screen::SetResolution(1920, 1080);
        TweenManager::Instance().KillAll();
        AppScenes::Register(engine_.sceneManager());
        PlaceholderWindows::Register();
        engine_.sceneManager().SetBackgroundLoadFrames(3);
    }
    ~AppFixture() override {
        engine_.sceneManager().Shutdown();
        TweenManager::Instance().KillAll();
        ResetAppStatics();
    }

    void Frame(float dt = 1.0f / 60.0f) {
        clock_.Advance(dt);
        engine_.Tick(dt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until the predicate holds; false after `limit` frames.
    template <class Pred>
    bool FramesUntil(Pred pred, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }
    std::string ActiveScene() { return engine_.sceneManager().activeSceneName(); }
    // Loads a scene directly and runs frames until its window manager exists.
    void LoadAndStart(const std::string& scene) {
        engine_.sceneManager().LoadScene(scene);
        ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == scene && UIManager::Instance() != nullptr; }))
            << "scene " << scene << " did not start";
    }

    LogCapture log_;
    AppDataDir data_;
    ManualClock clock_;
    Engine engine_;
};

}  // namespace naval::testing
