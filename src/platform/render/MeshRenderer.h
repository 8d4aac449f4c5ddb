#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace naval {

class Mesh;

// Draws a mesh at its object's pose with its own material.
class MeshRenderer final : public Component {
  public:
    MeshRenderer();
    ~MeshRenderer() override;

    const Mesh* mesh = nullptr;
    Material* material() { return material_.get(); }
    const Material* material() const { return material_.get(); }
    int sortingOrder = 0;

    // Enabled renderers in the order they were enabled.
    static const std::vector<MeshRenderer*>& all();
    static void RegisterType();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::unique_ptr<Material> material_;
};

}  // namespace naval
