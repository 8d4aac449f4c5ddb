#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/VertexHelper.h"

namespace naval {

class Graphic;

// A component that rewrites the mesh of the graphic on its object each time
// the mesh is rebuilt (the custom-mesh hook). Effects run in component order.
class BaseMeshEffect : public Component {
  public:
    virtual void ModifyMesh(VertexHelper& vh) = 0;
    Graphic* graphic() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace naval
