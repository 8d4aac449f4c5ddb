/*
 * Draws one sprite as a single quad whose four corners pair the rectangle with a UV rectangle. The
 * setters only store a value and mark the vertices dirty; OnPopulateMesh reads the stored values
 * when the mesh is built.
 */
#include "platform/ui/RawImage.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFields.h"

namespace naval {

void RawImage::SetTexture(Sprite* t) {
    texture_ = t;
    SetVerticesDirty();
}

void RawImage::SetUvRect(Rect r) {
    uvRect_ = r;
    SetVerticesDirty();
}

const Object* RawImage::mainTexture() const {
    return texture_;
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    const Rect r = rt->rect();
    const Rect uv = uvRect_;
    // Corners run lower left, upper left, upper right, lower right, each with the matching UV
    // corner. A UV rectangle of {0, 0, 0.5, 1} spreads u from 0 to 0.5 over the full width.
    vh.AddUIVertexQuad({UIVertex{{r.xMin(), r.yMin(), 0}, color_, {uv.xMin(), uv.yMin()}},
                        UIVertex{{r.xMin(), r.yMax(), 0}, color_, {uv.xMin(), uv.yMax()}},
                        UIVertex{{r.xMax(), r.yMax(), 0}, color_, {uv.xMax(), uv.yMax()}},
                        UIVertex{{r.xMax(), r.yMin(), 0}, color_, {uv.xMax(), uv.yMin()}}});
}

void RawImage::RegisterType() {
    ComponentRegistry::Instance().Register<RawImage>("RawImage");
    Graphic::RegisterFields("RawImage");
    UiFields::Custom<RawImage, Sprite*>("RawImage", "texture", &RawImage::texture_,
                                        [](std::string_view v, Sprite*& out) {
                                            // A sprite that does not load makes the parse fail.
                                            out = Image::LoadSprite(v);
                                            return out != nullptr;
                                        });
}

}  // namespace naval
