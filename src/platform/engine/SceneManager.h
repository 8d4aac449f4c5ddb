#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Scene.h"

namespace naval {

class Engine;
class GameObject;

// Scenes by name. A scene is made by its registered builder; a load replaces the
// active scene after the current frame; objects marked DontDestroyOnLoad live in
// a scene of their own that loads never touch.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void RegisterScene(std::string name, Builder builder);
    bool HasScene(std::string_view name) const;

    Scene* GetActiveScene() const { return active_.get(); }
    std::string activeSceneName() const { return active_ ? active_->name() : std::string(); }
    // Loaded scenes in search order: the active one, then the kept-objects scene.
    std::vector<Scene*> loadedScenes() const;

    void LoadScene(std::string name);
    // Null (and an error line) for an unknown scene.
    AsyncOperation* LoadSceneAsync(std::string name);
    // Frames a background load takes to reach 0.9 (tests set it).
    void SetBackgroundLoadFrames(int frames) { backgroundFrames_ = frames < 1 ? 1 : frames; }

    void DontDestroyOnLoad(GameObject* go);

    // Where GameObject::Create puts new root objects.
    Scene* TargetScene();

    // Called by the engine before and after each frame.
    void ProcessLoads(bool endOfFrame);
    void Shutdown();

private:
    void Activate(std::unique_ptr<Scene> scene);
    std::unique_ptr<Scene> Build(const std::string& name);

    Engine& engine_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    Scene* building_ = nullptr;

    std::string pendingName_;
    bool pendingDirect_ = false;
    AsyncOperation* pendingAsync_ = nullptr;
    std::string asyncName_;
    std::unique_ptr<Scene> asyncScene_;
    std::vector<std::unique_ptr<AsyncOperation>> operations_;
    int backgroundFrames_ = 3;
};

}  // namespace naval
