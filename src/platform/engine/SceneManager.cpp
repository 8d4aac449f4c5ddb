/*
 * Switches between scenes made by registered builders. The load calls only record a request;
 * ProcessLoads acts on it later, building the new scene first and then destroying the active one's
 * roots before the new scene takes its place. A background load is counted in end-of-frame calls
 * and waits, once built, until its operation allows activation. Objects moved to the kept scene
 * lie outside that swap and are left alone until Shutdown.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace naval {

SceneManager::SceneManager(Engine& engine) : engine_(engine), active_(std::make_unique<Scene>("")) {
    active_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    if (active_) out.push_back(active_.get());
    if (kept_) out.push_back(kept_.get());
    return out;
}

Scene* SceneManager::TargetScene() {
    // While a builder runs, new roots go into the scene being built, so a background build does
    // not mix them into the active one.
    return building_ ? building_ : active_.get();
}

void SceneManager::LoadScene(std::string name) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    pendingName_ = std::move(name);
    pendingDirect_ = true;
}

AsyncOperation* SceneManager::LoadSceneAsync(std::string name) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    if (pendingAsync_ != nullptr) {
        Debug::LogWarning("Background load of another scene replaced by '" + name + "'");
        // Marked done so that code waiting on the replaced operation does not wait forever.
        pendingAsync_->done_ = true;
        asyncScene_.reset();
    }
    operations_.push_back(std::make_unique<AsyncOperation>());
    pendingAsync_ = operations_.back().get();
    asyncName_ = std::move(name);
    return pendingAsync_;
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (go == nullptr || go->IsDestroyed()) return;
    if (go->parent() != nullptr) {
        Debug::LogWarning(
            "DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    if (kept_ && go->scene() == kept_.get()) return;
    if (go->scene() == nullptr) return;
    if (!kept_) {
        kept_ = std::make_unique<Scene>("DontDestroyOnLoad");
        kept_->loaded_ = true;
    }
    // Ownership moves from the old scene to the kept one, so replacing the old scene no longer
    // destroys the object.
    std::unique_ptr<GameObject> self = go->DetachFromOwner();
    if (!self) return;
    go->SetSceneRecursive(kept_.get());
    kept_->roots_.push_back(std::move(self));
}

std::unique_ptr<Scene> SceneManager::Build(const std::string& name) {
    auto scene = std::make_unique<Scene>(name);
    building_ = scene.get();
    try {
        builders_.at(name)(*scene);
    } catch (const std::exception& ex) {
        // The scene is still returned with whatever the builder made before it threw, so the load
        // goes on.
        Debug::LogException("Building scene '" + name + "': " + ex.what());
    }
    building_ = nullptr;
    return scene;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    if (active_) {
        Engine::DestroyBatch batch(engine_);
        // GetRootGameObjects returns a copy, so the loop is not upset if destroying a root changes
        // the scene's list.
        for (GameObject* root : active_->GetRootGameObjects()) engine_.DestroyImmediate(root);
    }
    active_ = std::move(scene);
    active_->loaded_ = true;
    Debug::Log("Scene \"" + active_->name() + "\" loaded");
    for (GameObject* root : active_->GetRootGameObjects()) engine_.Refresh(root);
}

void SceneManager::ProcessLoads(bool endOfFrame) {
    if (pendingDirect_) {
        // Cleared, and the name copied, before the build, so a LoadScene call made during it stays
        // recorded for the next ProcessLoads.
        pendingDirect_ = false;
        const std::string name = pendingName_;
        Activate(Build(name));
    }
    if (!endOfFrame || pendingAsync_ == nullptr) return;
    AsyncOperation* op = pendingAsync_;
    if (!asyncScene_) {
        ++op->framesLoading_;
        // With 3 frames, a count of 1 gives 0.3 and 2 gives 0.6; at 3 the scene is built and
        // progress is 0.9. The return below leaves activation to a later end-of-frame call.
        if (op->framesLoading_ >= backgroundFrames_) {
            asyncScene_ = Build(asyncName_);
            op->progress_ = 0.9f;
        } else {
            op->progress_ =
                0.9f * static_cast<float>(op->framesLoading_) / static_cast<float>(backgroundFrames_);
        }
        return;
    }
    if (op->allowActivation_) {
        // Cleared first, so a background load started during activation is not taken for a
        // replacement of this one.
        pendingAsync_ = nullptr;
        Activate(std::move(asyncScene_));
        op->progress_ = 1.0f;
        op->done_ = true;
    }
}

void SceneManager::Shutdown() {
    pendingDirect_ = false;
    pendingAsync_ = nullptr;
    asyncScene_.reset();
    Engine::DestroyBatch batch(engine_);
    if (active_)
        for (GameObject* root : active_->GetRootGameObjects()) engine_.DestroyImmediate(root);
    if (kept_)
        for (GameObject* root : kept_->GetRootGameObjects()) engine_.DestroyImmediate(root);
}

}  // namespace naval
