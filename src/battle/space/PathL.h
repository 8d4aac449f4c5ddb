#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "battle/space/GridType.h"
#include "battle/space/IPathFollower.h"
#include "math/Vector2d.h"
#include "platform/memory/RecycledStorage.h"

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
class PathL : public IPathFollower, public RecycledStorage<PathL> {
  public:
    // Computes and installs a route from start to end; false when there is none.
    static bool GetPath(IMoveControl* control, Vector2d start, Vector2d end);
    // True when no wall of the current map lies on the straight line.
    static bool CheckMapCollider2D(Vector2d start, Vector2d end);

    bool SetPath(std::span<const Point> route);
    void Clear();
    // Where the route ends: the target, or the cell the search reached instead.
    Vector2d EndPoint() const { return endp; }
    void SetEndPoint(Vector2d v) {
        endp = v;
        Touch();
    }
    Vector2d GetNextPosition2d() override;
    void AddAlreadyGo() override;
    bool bArrive() const override;

    std::span<const Point> Route() const {
        return {m_size <= kShortRoute ? m_shortPath.data() : m_longPath.data(), m_size};
    }
    // The route points reached so far are 0 .. Reached() - 1: each step moves on by one.
    int Reached() const { return m_reached; }
    // Moves with every write to the route, the points reached or the end point, and never gives
    // one value twice (one count for all paths): a hash kept under it holds while it stays.
    uint64_t Stamp() const { return stamp_; }

  private:
    // The control's hash reads a short route's fields.
    friend class PlayerControl;
    static uint64_t NextStamp();
    void Touch() { stamp_ = NextStamp(); }
    // What the control's check reads first, in the object's first line.
    uint64_t stamp_ = NextStamp();
    std::size_t m_size = 0;
    int m_reached = 0;
    Vector2d endp;
    // Nearly every order is a straight line of two cells. Such routes stay inside the object,
    // so a new role's first orders do not reach the heap; longer ones go to m_longPath, which
    // keeps its storage from order to order.
    static constexpr std::size_t kShortRoute = 4;
    std::array<Point, kShortRoute> m_shortPath{};
    std::vector<Point> m_longPath;
    Vector2d m_NextPosition2d;
    int CurrentIndex = 0;
};

}  // namespace naval
