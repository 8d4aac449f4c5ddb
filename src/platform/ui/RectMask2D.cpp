/*
 * Turns each mask's world corners into an axis-aligned rectangle, then walks from an object up
 * through its parents intersecting those of the enabled masks.
 */
#include "platform/ui/RectMask2D.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace naval {

Rect RectMask2D::ScreenRect() const {
    const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    if (rt == nullptr) return {};
    const auto c = rt->GetWorldCorners();
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    // All four corners are compared because rotation or a negative scale can make any of them the
    // extreme one.
    for (const Vector3& v : c) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool RectMask2D::ClipAt(const GameObject* go, Rect& out) {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (; go != nullptr; go = go->parent()) {
        for (RectMask2D* m : go->GetComponents<RectMask2D>()) {
            if (!m->enabled()) continue;
            const Rect r = m->ScreenRect();
            if (!any) {
                x0 = r.xMin(), y0 = r.yMin(), x1 = r.xMax(), y1 = r.yMax();
                any = true;
            } else {
                x0 = std::max(x0, r.xMin());
                y0 = std::max(y0, r.yMin());
                x1 = std::min(x1, r.xMax());
                y1 = std::min(y1, r.yMax());
            }
        }
    }
    // Masks that do not overlap give an empty rectangle, not a negative one: spans 0..10 and
    // 20..30 leave x0 = 20, x1 = 10, so the width becomes 0. The result is still true, and `out`
    // is untouched when no mask was found.
    if (any) out = Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
    return any;
}

void RectMask2D::RegisterType() {
    ComponentRegistry::Instance().Register<RectMask2D>("RectMask2D");
}

}  // namespace naval
