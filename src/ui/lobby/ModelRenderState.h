#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Color.h"

namespace naval {

class MeshRenderer;

// A renderer of a building model with its two looks: normal, and marked as
// upgradable in the upgrade mode.
class ModelRenderState final : public Component {
  public:
    Color NormalMat = Color::white();
    Color UpgradeMat{0.3f, 1.0f, 0.3f, 1.0f};

    void ChangeState(bool upgrade);
    static void RegisterType();

  private:
    MeshRenderer* _render = nullptr;
};

}  // namespace naval
