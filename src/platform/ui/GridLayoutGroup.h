#pragma once

#include "platform/engine/Vector2.h"
#include "platform/ui/LayoutGroup.h"

namespace naval {

// Lays the children out in cells of one size, row by row (or column by
// column) from a start corner, with a flexible or fixed column/row count.
class GridLayoutGroup final : public LayoutGroup {
  public:
    enum class Corner { UpperLeft = 0, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal = 0, Vertical };
    enum class Constraint { Flexible = 0, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInput() override;
    void SetLayout() override;

    static void RegisterType();
};

}  // namespace naval
