#pragma once

#include <string>
#include <vector>

#include "app/windows/WindowMediator.h"
#include "platform/engine/Coroutine.h"

namespace naval {

class AsyncOperation;
class GameObject;
class LoadingWindowView;

// The loading window: loads the next scene in the background, lets the
// engine switch, places the objects the scene's object list names (one per
// frame, hidden until the end), waits for the battle roles made in advance,
// then shows everything at once and closes. It survives the scene change.
class LoadingWindowMediator final : public WindowMediator {
  public:
    LoadingWindowView* view = nullptr;
    std::string NextScene;

    // One entry of the scene object list.
    struct SceneEntry {
        std::string name, position, rotation, scale, path, layer, parent;
    };

    AsyncOperation* prog = nullptr;
    std::vector<SceneEntry> nodes;
    float Maxcount = 0.0f;
    float progcout = 0.0f;
    int NeedLoadcount = 0;
    int AdvanceNum = 0;
    bool bCanLoad = false;
    GameObject* scene_root = nullptr;
    std::vector<GameObject*> NeedLoadlist;
    GameObject* camera = nullptr;
    // Entries that could not be placed (logged; counted down like placed ones).
    int skippedCount = 0;
    bool finished = false;

    ~LoadingWindowMediator() override;

    // Whether a loading window is still loading (from its start to its end, across the scene
    // change, also before the new scene's window manager has taken it over).
    static bool Covering() { return covering_ > 0; }

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Forward; }
    bool NeedDestroyWindow() const override { return false; }
    void OnRegister() override;
    void OnShow() override;
    void OnHide() override;

    // The entries of a scene object list document; empty for another root
    // element or bad XML (logged with `origin`).
    static std::vector<SceneEntry> ReadSceneList(std::string_view xml, std::string_view origin);

    // Makes the object of one entry, hidden, under sceneRoot (for the parent "scene_root";
    // a destroyed one is forgotten) or at the scene's root; null (logged) when it cannot be placed.
    static GameObject* PlaceEntry(const SceneEntry& e, std::string_view scene, GameObject*& sceneRoot);

    static constexpr const char* kSceneListFolder = "TxtTable/Scenes/";

  private:
    Coroutine LoadingCorvaneScene();
    Coroutine _UpProgress();
    Coroutine LoadSceneResObj();
    void Over();
    // Places one entry; false (logged) when it cannot be placed.
    bool Place(const SceneEntry& e);
    void SetCamera(bool enabled);

    void Uncover();

    static inline int covering_ = 0;
    bool covers_ = false;
    CoroutineId loadingId_ = 0;
    CoroutineId progressId_ = 0;
    CoroutineId objectsId_ = 0;
};

}  // namespace naval
