/*
 * Builds small hierarchies under a canvas, runs LayoutRebuilder on their root and compares the
 * resulting sizes and offsets with values worked out by hand. The cases cover a horizontal group,
 * a grid with a size fitter, and wrapped text in a vertical group. Changing a group's settings or
 * children takes effect in the checks after another rebuild, so each such step calls it again.
 */
#include <gtest/gtest.h>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"
#include "platform/ui/testing/UiTestSupport.h"

namespace naval {
namespace {

// Offsets are measured between world corners, so the expected numbers do not depend on the anchors
// or pivots a group leaves on its children.
class LayoutTest : public testing::UiFixture {
  protected:
    void SetUp() override { canvas = MakeCanvas(); }
    // Left edge and top edge of a child relative to its parent's upper-left corner.
    static Vector2 Offset(RectTransform* child) {
        const auto c = child->GetWorldCorners();
        const auto p = child->parentRect()->GetWorldCorners();
        // Corner 1 is the upper-left one. World y grows upward, so the vertical difference is
        // taken the other way round to make downward offsets positive.
        return {c[1].x - p[1].x, p[1].y - c[1].y};
    }
    GameObject* canvas = nullptr;
};

TEST_F(LayoutTest, HorizontalGroupSpreadsOrSizesItsChildren) {
    RectTransform* row = MakeRect(canvas, "Row", {}, {400, 60});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 20;
    RectTransform* x = MakeRect(row->gameObject(), "X", {}, {120, 60});
    RectTransform* y = MakeRect(row->gameObject(), "Y", {}, {120, 60});
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // Force-expanded slots of 190: the children keep their width at each slot's start.
    EXPECT_NEAR(Offset(x).x, 0.0f, 1e-3f);
    // The slots are (400 - 20) / 2 = 190 wide, so the second starts at 190 + 20.
    EXPECT_NEAR(Offset(y).x, 210.0f, 1e-3f);
    EXPECT_FLOAT_EQ(x->rect().width, 120.0f);

    // From here the group sets the widths from the LayoutElements and no longer shares out spare
    // room by force.
    group->childControlWidth = true;
    group->childForceExpandWidth = false;
    auto* le = x->gameObject()->AddComponent<LayoutElement>();
    le->preferredWidth_ = 100;
    le->flexibleWidth_ = 1;
    y->gameObject()->AddComponent<LayoutElement>()->preferredWidth_ = 80;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // The spare room is 400 - 20 - 100 - 80 = 200, and it all goes to X, the one child with a
    // flexible width.
    EXPECT_FLOAT_EQ(x->rect().width, 300.0f);  // 100 plus the 200 to spare
    EXPECT_FLOAT_EQ(y->rect().width, 80.0f);
    EXPECT_NEAR(Offset(y).x, 320.0f, 1e-3f);
    // The reported size is the children's need, 100 + 80 plus the spacing of 20, not the 400 the
    // row has.
    EXPECT_FLOAT_EQ(group->preferredWidth(), 200.0f);
}

TEST_F(LayoutTest, GridFillsRowsFromTheCornerAndAFitterGrowsTheContent) {
    // Starts with no height, so the height checked below has to come from the fitter.
    RectTransform* content = MakeRect(canvas, "Content", {}, {330, 0});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 10};
    grid->padding = {5, 5, 5, 5};
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i)
        cells.push_back(MakeRect(content->gameObject(), "C" + std::to_string(i), {}, {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // 330 wide holds three 100-wide columns; seven cells make three rows.
    EXPECT_FLOAT_EQ(content->rect().height, 5 + 3 * 50 + 2 * 10 + 5);
    EXPECT_EQ(cells[4]->rect().size(), (Vector2{100, 50}));
    // Cell 4 is the second in the second row: one column step of 100 + 10 and one row step of 50 +
    // 10, each after the padding of 5.
    EXPECT_NEAR(Offset(cells[4]).x, 5 + 110, 1e-3f);
    EXPECT_NEAR(Offset(cells[4]).y, 5 + 60, 1e-3f);

    grid->startCorner = GridLayoutGroup::Corner::UpperRight;
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // Filling from the right puts the first cell in the third column, two steps of 110 from the
    // left padding.
    EXPECT_NEAR(Offset(cells[0]).x, 5 + 220, 1e-3f);
    cells[1]->gameObject()->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // An inactive child takes no slot, so cell 2 moves up to second place, which is the middle
    // column when counted from the right.
    EXPECT_NEAR(Offset(cells[2]).x, 5 + 110, 1e-3f);
}

TEST_F(LayoutTest, WrappedTextHeightSettlesAfterItsWidthIsSet) {
    RectTransform* column = MakeRect(canvas, "Column", {}, {200, 600});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->childControlWidth = group->childControlHeight = true;
    // Otherwise the label could be stretched over the column's 600 instead of keeping its
    // preferred height.
    group->childForceExpandHeight = false;
    // At 1000 wide the ten characters fit on one line, so a height measured before the group
    // narrows the label to 200 is too small. The rebuild's second pass measures again at the new
    // width.
    RectTransform* label = MakeRect(column->gameObject(), "Label", {}, {1000, 10});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetText("大家思考打算将来大家");  // ten ideographs at 40: two lines at 200
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_FLOAT_EQ(label->rect().width, 200.0f);
    EXPECT_FLOAT_EQ(label->rect().height, text->preferredHeight());
    // Five characters of 40 fill the width of 200, so ten need two lines.
    EXPECT_EQ(text->layout().lineCount, 2);
}

}  // namespace
}  // namespace naval
