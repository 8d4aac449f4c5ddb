#pragma once

#include "battle/space/FSCollider2D.h"

namespace naval {

// An axis-aligned rectangle centred on the body origin, scaled by the
// object's scale. Only objects placed in scenes carry one.
class FSBoxCollider2D : public FSCollider2D {
  public:
    // With a body, read back from the body's rectangle.
    Vector2d size() const;
    void SetSize(Vector2d value);

  protected:
    std::optional<physics::Shape> CreateShape() override;

  private:
    std::optional<physics::Shape> Rectangle() const;

    Vector2d _size{FInt::One, FInt::One};
};

}  // namespace naval
