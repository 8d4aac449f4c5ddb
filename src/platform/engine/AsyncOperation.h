#pragma once

namespace naval {

// A background scene load. Progress stops at 0.9 until activation is allowed;
// then the scene replaces the active one at the end of a frame and progress is 1.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowActivation_ = true;
    int framesLoading_ = 0;
};

}  // namespace naval
