#pragma once

#include <vector>

#include "platform/engine/Vector3.h"
#include "platform/tween/Tweener.h"

namespace naval {

class RectTransform;
class Transform;

// One path animation of a template: a line object and its points. The points'
// world positions are taken once, on first use, so moving them later changes nothing.
class PathAnim {
  public:
    Transform* line = nullptr;
    std::vector<RectTransform*> points;
    Tweener tween;

    const std::vector<Vector3>& PointPos();

  private:
    std::vector<Vector3> _pos;
};

}  // namespace naval
