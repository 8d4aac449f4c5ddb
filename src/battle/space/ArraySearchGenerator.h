#pragma once

#include <vector>

#include "battle/space/GridType.h"

namespace naval {

// Square spiral around a blocked goal that picks a free replacement cell,
// preferring the nearest ring and, in it, cells on the start's side.
class ArraySearchGenerator {
  public:
    enum Direction { DIRECTION_RIGHT = 0, DIRECTION_UP = 1, DIRECTION_LEFT = 2, DIRECTION_DOWN = 3 };

    struct PointInfo {
        int x = 0;
        int y = 0;
        int CurW = 0;
        bool bXY = false;
    };

    void Init(int x, int y, int maxW);
    bool Running() const { return iCurW <= iMaxW; }
    int CurX() const { return iCurX; }
    int CurY() const { return iCurY; }
    void MovetoNextPos();
    void AddOKPoint(int x, int y, int sx, int sy);
    // Leaves `result` unchanged when no cell was offered; empties both lists.
    void GetFinalOKPoint(Point& result);

    // Runs the whole spiral over `isFree` cells (inside the grid) around goal.
    template <class IsFree>
    Point Search(Point goal, Point start, int maxW, IsFree isFree) {
        Init(goal.X, goal.Y, maxW);
        while (Running()) {
            if (isFree(Point(iCurX, iCurY))) AddOKPoint(iCurX, iCurY, start.X, start.Y);
            MovetoNextPos();
        }
        Point result = goal;
        GetFinalOKPoint(result);
        return result;
    }

  private:
    int iCurX = 0, iCurY = 0, iCurW = 0, iMaxW = 0;
    int iDirection = DIRECTION_RIGHT;
    int iOriginX = 0, iOriginY = 0;
    int LCurW = 0;
    std::vector<PointInfo> Pointlist;
    std::vector<PointInfo> templist;
};

}  // namespace naval
