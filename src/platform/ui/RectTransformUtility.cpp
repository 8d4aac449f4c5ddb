/*
 * Converts points by running them through the rectangle's transform at z = 0 and dropping the
 * resulting z.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace naval {

// True means only that the point was converted, not that it lies inside the rectangle. On false
// `local` is not written.
bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screen,
                                                              const Component*, Vector2& local) {
    if (rt == nullptr || rt->gameObject() == nullptr) return false;
    const Vector3 p = rt->transform()->InverseTransformPoint({screen.x, screen.y, 0.0f});
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screen,
                                                        const Component* camera) {
    Vector2 local;
    // The conversion comes first because it also rejects a null `rt` before rect() is called on
    // it.
    return ScreenPointToLocalPointInRectangle(rt, screen, camera, local) && rt->rect().Contains(local);
}

Vector2 RectTransformUtility::LocalToScreenPoint(const RectTransform* rt, Vector2 local) {
    if (rt == nullptr) return local;
    const Vector3 p = rt->transform()->TransformPoint({local.x, local.y, 0.0f});
    return {p.x, p.y};
}

}  // namespace naval
