#pragma once

#include <vector>

#include "battle/space/GridType.h"
#include "battle/space/IPathFollower.h"
#include "math/Vector2d.h"

namespace naval {

class PathL;

// What the route set-up needs of a role's movement control (the role layer's
// PlayerControl implements it).
class IMoveControl {
  public:
    virtual ~IMoveControl() = default;
    virtual FInt endReachedDistance2d() const = 0;
    virtual void setStartMove(bool moving) = 0;
    virtual void setTargetReached(bool reached) = 0;
    virtual void OnDistanceTooSmall() = 0;
    // Null when the control has none.
    virtual PathL* GetPathLObj() = 0;
};

// A role's current cell route, its steering point and arrival test.
class PathL : public IPathFollower {
  public:
    // Computes and installs a route from start to end; false when there is none.
    static bool GetPath(IMoveControl* control, Vector2d start, Vector2d end);
    // True when no wall of the current map lies on the straight line.
    static bool CheckMapCollider2D(Vector2d start, Vector2d end);

    bool SetPath(const std::vector<Point>& route);
    void Clear();
    Vector2d GetNextPosition2d() override;
    void AddAlreadyGo() override;
    bool bArrive() const override;

    const std::vector<Point>& Route() const { return m_path; }
    const std::vector<int>& AlreadyGo() const { return m_AlreadyGo; }
    Vector2d endp;

  private:
    std::vector<Point> m_path;
    std::vector<int> m_AlreadyGo;
    Vector2d m_NextPosition2d;
    int CurrentIndex = 0;
};

}  // namespace naval
