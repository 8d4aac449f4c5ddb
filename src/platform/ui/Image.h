#pragma once

#include <string_view>

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"

namespace naval {

class Sprite;

// A sprite stretched over the rectangle, or a part of it cut by the fill
// amount: horizontally, vertically, or as a sweep around the centre, a
// corner (90°) or an edge (180°).
class Image final : public Graphic, public ILayoutElement {
  public:
    enum class Type { Simple = 0, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal = 0, Vertical, Radial90, Radial180, Radial360 };
    // Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1. Radial90: BottomLeft 0, TopLeft 1,
    // TopRight 2, BottomRight 3. Radial180 and Radial360: Bottom 0, Left 1, Top 2, Right 3.
    using FillOrigin = int;

    Sprite* sprite() const { return sprite_; }
    void SetSprite(Sprite* s);
    Type type() const { return type_; }
    void SetType(Type t);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float a);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool cw);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on);

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    float preferredWidth() const override;
    float preferredHeight() const override;
    const Object* mainTexture() const override;

    // Loads "UI/Texture/{atlas}/{name}" from the resources; null when missing.
    static Sprite* LoadSprite(std::string_view atlasAndName);
    static void RegisterType();

  protected:
    void OnPopulateMesh(VertexHelper& vh) override;

  private:
    void AddRadial(VertexHelper& vh, Rect r);

    Sprite* sprite_ = nullptr;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace naval
