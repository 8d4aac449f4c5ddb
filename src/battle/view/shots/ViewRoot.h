#pragma once

// The scene root a view keeps its objects under. A battle scene that goes may take the root
// before the view: the view hears of it here and forgets the objects, which went with it.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace naval {

class ViewRoot final : public Component {
  public:
    // A new root object of that name; `gone` runs when it is destroyed.
    static GameObject* Create(const char* name, std::function<void()> gone);
    // The view goes first: the root's end is its own doing.
    void Release() { gone_ = nullptr; }

  protected:
    void OnDestroy() override {
        if (gone_) gone_();
        gone_ = nullptr;
    }

  private:
    std::function<void()> gone_;
};

inline GameObject* ViewRoot::Create(const char* name, std::function<void()> gone) {
    GameObject* root = GameObject::Create(name, nullptr);
    root->AddComponent<ViewRoot>()->gone_ = std::move(gone);
    return root;
}

}  // namespace naval
