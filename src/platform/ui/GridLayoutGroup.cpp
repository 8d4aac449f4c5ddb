/*
 * Measures and places children in a grid of equal cells. CalculateLayoutInput turns the child
 * count and the constraint into minimum and preferred totals for each axis, while SetLayout works
 * out the columns and rows again from the actual rectangle and positions each child. SetLayout
 * does not read the totals, so the two share only the settings and the child list.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFields.h"

namespace naval {

namespace {
// Division rounded up: 7 children in columns of 3 give (7 + 2) / 3 = 3 rows. A divisor of zero or
// less gives 0.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInput() {
    const int n = static_cast<int>(Children().size());
    const int count = std::max(1, constraintCount);
    int minCols = 1, prefCols = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minCols = prefCols = count;
        rows = CeilDiv(n, count);
    } else if (constraint == Constraint::FixedRowCount) {
        minCols = prefCols = CeilDiv(n, count);
        rows = count;
    } else {
        // With no fixed count the preferred shape is close to square: 7 children have a root of
        // about 2.65, so 3 columns. The minimum stays at one column.
        prefCols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        const float width = Rect() ? Rect()->rect().width : 0.0f;
        // Columns that fit the current width, so the height reported below depends on the width
        // already set. One gap is added because n cells have only n - 1 gaps: width 320, cells of
        // 100 and gaps of 10 give 330 / 110 = 3. The 0.001 keeps an exact fit from rounding down
        // to one column fewer.
        const int fit = std::max(
            1, static_cast<int>(
                   std::floor((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                              (cellSize.x + spacing.x))));
        rows = CeilDiv(n, fit);
    }
    auto span = [](int cells, float cell, float gap) {
        return cells <= 0 ? 0.0f : static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap;
    };
    total_[0][0] = static_cast<float>(padding.horizontal()) + span(minCols, cellSize.x, spacing.x);
    total_[0][1] = static_cast<float>(padding.horizontal()) + span(prefCols, cellSize.x, spacing.x);
    total_[0][2] = -1.0f;
    total_[1][0] = total_[1][1] = static_cast<float>(padding.vertical()) + span(rows, cellSize.y, spacing.y);
    total_[1][2] = -1.0f;
}

void GridLayoutGroup::SetLayout() {
    RectTransform* self = Rect();
    if (self == nullptr) return;
    const ChildList kids = Children();
    const int n = static_cast<int>(kids.size());
    // Beyond saving work, this keeps the upper bounds of the clamps below at 1 or more; std::clamp
    // is undefined when the upper bound is under the lower.
    if (n == 0) return;
    const float width = self->rect().width, height = self->rect().height;
    const int count = std::max(1, constraintCount);
    int cx = 1, cy = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cx = count;
        cy = CeilDiv(n, cx);
    } else if (constraint == Constraint::FixedRowCount) {
        cy = count;
        cx = CeilDiv(n, cy);
    } else {
        cx = std::max(1, static_cast<int>(std::floor(
                             (width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                             (cellSize.x + spacing.x))));
        cy = std::max(1, static_cast<int>(std::floor(
                             (height - static_cast<float>(padding.vertical()) + spacing.y + 0.001f) /
                             (cellSize.y + spacing.y))));
    }
    // The corner's number holds two choices: the remainder picks right over left, the quotient
    // lower over upper. LowerLeft is 2, giving 0 and 1.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMain, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMain = cx;
        // The block is measured by the cells in use, so alignment centres the children and not
        // empty columns: 2 children in a 3-column grid make a block 2 wide.
        actualX = std::clamp(cx, 1, n);
        actualY = std::clamp(cy, 1, CeilDiv(n, perMain));
    } else {
        perMain = cy;
        actualY = std::clamp(cy, 1, n);
        actualX = std::clamp(cx, 1, CeilDiv(n, perMain));
    }
    const float reqX = static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x;
    const float reqY = static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y;
    // Room left beside the block is shared out by the alignment. With width 350, no padding, a
    // block of 320 and an alignment of 0.5, the first cell starts at 15.
    const float startX = static_cast<float>(padding.left) +
                         (width - static_cast<float>(padding.horizontal()) - reqX) * AlignmentOnAxis(0);
    const float startY = static_cast<float>(padding.top) +
                         (height - static_cast<float>(padding.vertical()) - reqY) * AlignmentOnAxis(1);
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // A right or lower start mirrors the index within the block: in 3 columns, column 0
        // becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(kids[static_cast<std::size_t>(i)], 0,
                          startX + (cellSize.x + spacing.x) * static_cast<float>(px), cellSize.x);
        SetChildAlongAxis(kids[static_cast<std::size_t>(i)], 1,
                          startY + (cellSize.y + spacing.y) * static_cast<float>(py), cellSize.y);
    }
}

void GridLayoutGroup::RegisterType() {
    ComponentRegistry::Instance()
        .Register<GridLayoutGroup>("GridLayoutGroup")
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
    UiFields::Enum("GridLayoutGroup", "startCorner", &GridLayoutGroup::startCorner);
    UiFields::Enum("GridLayoutGroup", "startAxis", &GridLayoutGroup::startAxis);
    UiFields::Enum("GridLayoutGroup", "constraint", &GridLayoutGroup::constraint);
    LayoutGroup::RegisterFields("GridLayoutGroup");
}

}  // namespace naval
