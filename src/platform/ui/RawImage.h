#pragma once

#include "platform/ui/Graphic.h"

namespace naval {

class Sprite;

// A texture drawn over the rectangle through a UV rectangle.
class RawImage final : public Graphic {
  public:
    Sprite* texture() const { return texture_; }
    void SetTexture(Sprite* t);
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect r);
    const Object* mainTexture() const override;

    static void RegisterType();

  protected:
    void OnPopulateMesh(VertexHelper& vh) override;

  private:
    Sprite* texture_ = nullptr;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace naval
