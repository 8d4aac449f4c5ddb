/*
 * Lays out the store grid once per frame, after the regular updates. The row count picks the top
 * padding, the content height then sets the anchored position, and the followers are adjusted
 * last. The first two steps remember their last input and return early when it is unchanged, while
 * the followers are adjusted on every pass.
 */
#include "ui/battle/store/VerticalScrollRect.h"

#include <cmath>

#include "app/windows/UIView.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/battle/store/LineItemMove.h"
#include "ui/battle/store/ShopItemBGMove.h"

namespace naval {

// Looked up on first use and cached; a null result is not kept, so the next call tries again.
ScrollRect* VerticalScrollRect::Scroll() {
    if (scroll_ == nullptr) scroll_ = gameObject()->GetComponent<ScrollRect>();
    return scroll_;
}

int VerticalScrollRect::Rows(int views, int columns) {
    if (columns < 1) columns = 1;
    // Rounds up: 7 views in 3 columns give 6 / 3 + 1 = 3 rows. With 0 views the division truncates
    // towards zero, so 3 columns give 1 row and a single column gives 0.
    return (views - 1) / columns + 1;
}

int VerticalScrollRect::TopPadding(const std::vector<int>& offsets, int rows) {
    // With the default offsets, 3 rows give -150, and 6 rows lie past the end and give 0.
    if (rows >= 0 && rows < static_cast<int>(offsets.size())) return offsets[static_cast<size_t>(rows)];
    return 0;
}

void VerticalScrollRect::SetShopItemBGMoveList() {
    list.clear();
    gameObject()->GetComponentsInChildren<ShopItemBGMove>(list);
    collected_ = true;
}

void VerticalScrollRect::SetLineMoveList() {
    LineList.clear();
    gameObject()->GetComponentsInChildren<LineItemMove>(LineList);
    linesCollected_ = true;
}

void VerticalScrollRect::AdjustGridPadding() {
    ScrollRect* scroll = Scroll();
    if (scroll != nullptr && scroll->content != nullptr)
        group = scroll->content->gameObject()->GetComponent<GridLayoutGroup>();
    if (group == nullptr) return;
    int views = 0;
    Transform* content = group->transform();
    for (size_t i = 0; i < content->childCount(); ++i) {
        GameObject* child = content->GetChild(i)->gameObject();
        // Inactive children and those without a UIView do not count towards the rows.
        if (child->activeSelf() && child->GetComponent<UIView>() != nullptr) ++views;
    }
    const int columns =
        group->constraint == GridLayoutGroup::Constraint::FixedColumnCount ? group->constraintCount : 1;
    const int rows = Rows(views, columns);
    // Also means that new offsets from SetGridPaddingData are applied only once the row count
    // changes. The initial -1 never matches, so the first pass goes through.
    if (rows == lastRowCount) return;
    lastRowCount = rows;
    group->padding.top = TopPadding(topOffsets, rows);
    group->padding.bottom = 30;
    if (auto* rt = group->gameObject()->GetComponent<RectTransform>())
        LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

void VerticalScrollRect::AdjustGridPosition() {
    ScrollRect* scroll = Scroll();
    if (scroll == nullptr || scroll->content == nullptr) return;
    const float e = scroll->content->rect().height * 0.5f;
    const int truncated = static_cast<int>(e);
    // Compares whole units: heights of 900 and 901 both give 450, so that change does not move the
    // content or stop a scroll in progress.
    if (truncated == lastExtentsY) return;
    lastExtentsY = truncated;
    scroll->content->SetAnchoredPosition({scroll->content->anchoredPosition().x, -e});
    // A new grid starts at rest at its top: the scroll's pull back into the old grid's bounds would
    // otherwise carry on and slide a shorter grid's first row out of the view.
    scroll->StopMovement();
}

void VerticalScrollRect::AdjustShopItemBg() {
    // Collected once and then reused, so followers added later are not moved until
    // SetShopItemBGMoveList is called again. The line list works the same way.
    if (!collected_) SetShopItemBGMoveList();
    for (ShopItemBGMove* bg : list)
        if (bg != nullptr) bg->Adjust();
    if (!linesCollected_) SetLineMoveList();
    for (LineItemMove* line : LineList)
        if (line != nullptr) line->Adjust();
}

void VerticalScrollRect::LateUpdate() {
    // Padding goes first because its forced rebuild can change the height that the position step
    // reads; the followers go last so that they see the final layout.
    AdjustGridPadding();
    AdjustGridPosition();
    AdjustShopItemBg();
}

void VerticalScrollRect::RegisterType() {
    ComponentRegistry::Instance().Register<VerticalScrollRect>("VerticalScrollRect");
}

}  // namespace naval
