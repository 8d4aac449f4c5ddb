#pragma once

#include "math/Vector2d.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

class IMarchRole;

// One role's mirror: its point in the mirror space and the wall tests that
// block or deflect a hero moved by its player's stick.
class TRoleMirror : public RecycledStorage<TRoleMirror> {
  public:
    explicit TRoleMirror(IMarchRole* role) : m_pRole(role) {}
    // False without a role.
    bool Init();
    // Follows the role's point (every tenth frame).
    void Logic();
    void Release() {}
    Vector2d MirrorPosition() const { return m_pos; }
    int Index() const { return m_index; }

    // Wall slide: true when a wall within 5 ahead is close enough to slide
    // along; modifyDir is then the slide direction (zero when another wall
    // blocks the slide).
    static bool IntersectionFunC(Vector2d position2d, Vector2d direction2d, FInt radiu, Vector2d& modifyDir);
    // Side push: a wall within 0.5 to the left (first) or right pushes F away.
    static bool NoIntersectionFunC(Vector2d position2d, Vector2d direction2d, Vector2d& F);
    static bool NoIntersectionFunC2(Vector2d position2d, Vector2d side, Vector2d& F);
    // True when neither test above can find a wall from there for that direction: then neither
    // changes its result vector and both answer false.
    static bool InOpenWater(Vector2d position2d, Vector2d direction2d);

  private:
    IMarchRole* m_pRole;
    int m_index = -1;
    Vector2d m_pos;
};

}  // namespace naval
