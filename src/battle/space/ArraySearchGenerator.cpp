/*
 * Walks outward ring by ring from a goal cell, keeps the cells a caller offers, then chooses one
 * of them. Init resets the walk, MovetoNextPos advances the cursor by one cell, AddOKPoint files a
 * cell under the cursor's ring, and GetFinalOKPoint answers and empties the lists. A cell must be
 * offered before the cursor moves on, because its ring is read from iCurW and not worked out from
 * its coordinates.
 */
#include "battle/space/ArraySearchGenerator.h"

#include <cstdint>

namespace naval {

void ArraySearchGenerator::Init(int x, int y, int maxW) {
    iCurX = iOriginX = x;
    iCurY = iOriginY = y;
    iCurW = 0;
    iDirection = DIRECTION_RIGHT;
    iMaxW = maxW;
    LCurW = maxW;
    Pointlist.clear();
    templist.clear();
}

void ArraySearchGenerator::MovetoNextPos() {
    switch (iDirection) {
        case DIRECTION_RIGHT:
            // From origin (0,0) the first ring runs (1,0), (1,1), (0,1), (-1,1), (-1,0), (-1,-1),
            // (0,-1), (1,-1); the next step raises iCurW to 2 and lands on (2,-1).
            if (iCurX == iOriginX + iCurW) {
                ++iCurW;
                iDirection = DIRECTION_UP;
            }
            ++iCurX;
            break;
        case DIRECTION_UP:
            if (iCurY == iOriginY + iCurW) {
                iDirection = DIRECTION_LEFT;
                --iCurX;
            } else {
                ++iCurY;
            }
            break;
        case DIRECTION_LEFT:
            if (iCurX == iOriginX - iCurW) {
                iDirection = DIRECTION_DOWN;
                --iCurY;
            } else {
                --iCurX;
            }
            break;
        default:
            if (iCurY == iOriginY - iCurW) {
                iDirection = DIRECTION_RIGHT;
                ++iCurX;
            } else {
                --iCurY;
            }
            break;
    }
}

void ArraySearchGenerator::AddOKPoint(int x, int y, int sx, int sy) {
    // LCurW starts at the limit and drops to the first ring that offers a cell, so wider rings are
    // refused from then on.
    if (iCurW > LCurW) return;
    if (iCurW < LCurW) Pointlist.clear();
    LCurW = iCurW;
    const int ox = iOriginX, oy = iOriginY;
    int side = 5;
    if (y != oy && x != ox) {
        if (y > oy)
            side = x > ox ? 1 : 2;
        else
            side = x < ox ? 3 : 4;
    }
    int startSide = 0;
    if (sy < oy)
        startSide = sx < ox ? 3 : 4;
    else
        startSide = sx >= ox ? 1 : 2;
    // 32-bit products, wrapping like the reference arithmetic.
    const auto mul = [](int a, int b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
    };
    // A cell in line with the origin has no quadrant (side 5) and matches when either axis points
    // the start's way: origin (5,5), start (2,5), cell (4,5) gives (-1)*(-3) = 3, a match.
    const bool bXY = side == 5 ? (mul(x - ox, sx - ox) > 0 || mul(y - oy, sy - oy) > 0) : side == startSide;
    Pointlist.push_back({x, y, iCurW, bXY});
}

void ArraySearchGenerator::GetFinalOKPoint(Point& result) {
    for (const PointInfo& p : Pointlist)
        if (p.bXY) templist.push_back(p);
    const auto dist = [this](const PointInfo& p) {
        const int dx = p.x - iOriginX, dy = p.y - iOriginY;
        return static_cast<int64_t>(
            static_cast<int32_t>(static_cast<uint32_t>(dx) * static_cast<uint32_t>(dx) +
                                 static_cast<uint32_t>(dy) * static_cast<uint32_t>(dy)));
    };
    if (!templist.empty()) {
        const PointInfo* best = &templist.front();
        // The strict comparison keeps the cell that came first on the spiral when distances tie.
        for (const PointInfo& p : templist)
            if (dist(p) < dist(*best)) best = &p;
        result = Point(best->x, best->y);
    } else if (!Pointlist.empty()) {
        result = Point(Pointlist.front().x, Pointlist.front().y);
    }
    Pointlist.clear();
    templist.clear();
}

}  // namespace naval
