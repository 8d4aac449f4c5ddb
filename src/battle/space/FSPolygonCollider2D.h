#pragma once

#include <vector>

#include "battle/space/FSCollider2D.h"

namespace naval {

// A simple outline in the object's plane, split into convex fixtures. Only
// objects placed in scenes carry one.
class FSPolygonCollider2D : public FSCollider2D {
  public:
    const std::vector<Vector2d>& points() const { return _points; }
    // Ignored once the body exists.
    void SetPoints(std::vector<Vector2d> value);

  protected:
    std::vector<physics::Shape> CreateShapes() override;

  private:
    std::vector<Vector2d> _points;
};

}  // namespace naval
