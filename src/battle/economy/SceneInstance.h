#pragma once

// A manager that lives as a component of the battle scene: the first one made
// becomes the class's Instance, and it stops being it when destroyed. The
// state belongs to the component, so each battle scene has its own.

#include "platform/engine/Component.h"

namespace naval {

template <class T>
class SceneInstance : public Component {
  public:
    static T* Instance() { return instance_; }

  protected:
    void Awake() override {
        if (instance_ == nullptr) instance_ = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

  private:
    static inline T* instance_ = nullptr;
};

}  // namespace naval
