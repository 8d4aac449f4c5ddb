/*
 * Caches the points' world positions by index; a null point keeps its slot, so positions and
 * points stay aligned.
 */
#include "ui/battle/numbers/PathAnim.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace naval {

const std::vector<Vector3>& PathAnim::PointPos() {
    if (_pos.empty()) {
        _pos.resize(points.size());
        for (size_t i = 0; i < points.size(); ++i)
            if (points[i] != nullptr) _pos[i] = points[i]->gameObject()->transform()->position();
    }
    return _pos;
}

}  // namespace naval
