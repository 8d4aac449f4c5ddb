#pragma once

#include <climits>
#include <vector>

#include "platform/engine/Component.h"

namespace naval {

class GridLayoutGroup;
class LineItemMove;
class ScrollRect;
class ShopItemBGMove;

// Sits beside the store grid's scroll view: after the scroll view's own step
// it sets the grid's top padding by its row count, keeps the content aligned
// to the top, and moves the row backgrounds and recipe segments with the cells.
class VerticalScrollRect final : public Component {
  public:
    GridLayoutGroup* group = nullptr;
    std::vector<int> topOffsets = {30, -345, -345, -150, 30, 30};
    std::vector<ShopItemBGMove*> list;
    std::vector<LineItemMove*> LineList;
    int lastRowCount = -1;
    int lastExtentsY = INT_MAX;

    void SetShopItemBGMoveList();
    void SetLineMoveList();
    void SetGridPaddingData(std::vector<int> offsets) { topOffsets = std::move(offsets); }

    // The padding, the alignment and the followers, once per rendered frame.
    void AdjustGridPadding();
    void AdjustGridPosition();
    void AdjustShopItemBg();
    // The top padding for a row count.
    static int TopPadding(const std::vector<int>& offsets, int rows);
    // Rows of a grid of `views` view components and `columns` columns (at least 1).
    static int Rows(int views, int columns);

    static void RegisterType();

  protected:
    void LateUpdate() override;

  private:
    ScrollRect* Scroll();
    void OnRebuild();
    ScrollRect* scroll_ = nullptr;
    bool collected_ = false;
    bool linesCollected_ = false;
};

}  // namespace naval
