#pragma once

#include "platform/engine/Vector2.h"
#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/Color.h"

namespace naval {

// Draws the graphic's mesh four more times behind it, shifted diagonally by
// the effect distance, in the effect colour.
class Outline final : public BaseMeshEffect {
  public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;

    void ModifyMesh(VertexHelper& vh) override;

    static void RegisterType();
};

}  // namespace naval
