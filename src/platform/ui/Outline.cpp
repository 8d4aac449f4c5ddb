/*
 * Rebuilds a mesh as four tinted, shifted copies of its triangle stream followed by the original
 * vertices, and registers the settings that control this.
 */
#include "platform/ui/Outline.h"

#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/UiFields.h"

namespace naval {

void Outline::ModifyMesh(VertexHelper& vh) {
    std::vector<UIVertex> src;
    vh.GetUIVertexStream(src);
    if (src.empty()) return;
    std::vector<UIVertex> out;
    // Four shifted copies plus the original: 6 vertices in give 30 out.
    out.reserve(src.size() * 5);
    const Vector2 d = effectDistance;
    const Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    for (const Vector2& o : offsets) {
        // `v` is a copy, so every pass starts from the unshifted vertex.
        for (UIVertex v : src) {
            v.position = v.position + Vector3{o.x, o.y, 0.0f};
            const float a = useGraphicAlpha ? v.color.a * effectColor.a : effectColor.a;
            v.color = {effectColor.r, effectColor.g, effectColor.b, a};
            out.push_back(v);
        }
    }
    // The originals go in last so that they draw over the copies.
    out.insert(out.end(), src.begin(), src.end());
    vh.AddUIVertexTriangleStream(out);
}

void Outline::RegisterType() {
    ComponentRegistry::Instance()
        .Register<Outline>("Outline")
        .Field("effectDistance", &Outline::effectDistance)
        .Field("useGraphicAlpha", &Outline::useGraphicAlpha);
    UiFields::ColorField("Outline", "effectColor", &Outline::effectColor);
}

}  // namespace naval
