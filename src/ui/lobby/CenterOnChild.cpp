/*
 * Keeps a vertical scroll list resting on whole rows. Awake finds the list and its grid, and Init
 * computes one resting offset per row. After that the end of a drag (nearest row) or MoveTo (a
 * given row) picks an offset, reports the child through onCenter and tweens the content there.
 * Both routes share childIndex, CenterChild and the two tweens, which a drag kills. Init needs the
 * grid found by Awake, and must run again when the number of rows changes, because the offsets are
 * stored.
 */
#include "ui/lobby/CenterOnChild.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace naval {

void CenterOnChild::RegisterType() {
    ComponentRegistry::Instance()
        .Register<CenterOnChild>("CenterOnChild")
        .Field("SelectScenode", &CenterOnChild::SelectScenode);
}

void CenterOnChild::Awake() {
    _scrollView = gameObject()->GetComponent<ScrollRect>();
    if (_scrollView == nullptr) {
        Debug::LogError("CenterOnChild: No ScrollRect");
        return;
    }
    _container = _scrollView->content;
    grid = _container != nullptr ? _container->gameObject()->GetComponent<GridLayoutGroup>() : nullptr;
    if (grid == nullptr) {
        Debug::LogError("CenterOnChild: No GridLayoutGroup on the ScrollRect's content");
        return;
    }
    _scrollView->movementType = ScrollRect::MovementType::Unrestricted;
}

void CenterOnChild::Init(int count) {
    _childrenPos.clear();
    if (grid == nullptr || _container == nullptr) return;
    // The row step is cell height plus spacing, but a LayoutElement found under the grid replaces
    // the whole sum with its preferred height. A step of 100 and a count of 3 give the offsets 0,
    // 100 and 200.
    float h = grid->cellSize.y + grid->spacing.y;
    if (auto* element = grid->gameObject()->GetComponentInChildren<LayoutElement>()) h = element->preferredHeight();
    for (int i = 0; i < count; ++i) _childrenPos.push_back(h * static_cast<float>(i));
    if (count > 0) TweenTo(_childrenPos.front());
}

void CenterOnChild::SetY(float y) {
    if (_container == nullptr) return;
    const Vector2 p = _container->anchoredPosition();
    _container->SetAnchoredPosition({p.x, y});
}

void CenterOnChild::TweenTo(float y) {
    if (_container == nullptr) return;
    // Two running tweens would both write the content's y, so the old one ends first and the new
    // one starts from wherever the content is now.
    tween_.Kill();
    tween_ = Tweens::Value(_container->anchoredPosition().y, y, [this](float v) { SetY(v); }, 0.3f)
                 .SetEase(Ease::Linear);
    Tweens::LinkTo(gameObject(), this);
}

bool CenterOnChild::HasActiveFirstChild() const {
    return _container != nullptr && _container->transform()->childCount() > 0 &&
           _container->transform()->GetChild(0)->gameObject()->activeSelf();
}

void CenterOnChild::OnDrag(PointerEventData&) {
    if (!HasActiveFirstChild()) return;
    _centering = false;
    // The highlight stays hidden while the list moves under the pointer; FollowSelect shows it
    // again.
    if (SelectScenode != nullptr) SelectScenode->SetActive(false);
    select_.Kill();
    tween_.Kill();
}

void CenterOnChild::FollowSelect() {
    if (SelectScenode == nullptr || _container == nullptr) return;
    SelectScenode->SetActive(true);
    const Vector3 p = SelectScenode->transform()->localPosition();
    // Starts the highlight on the chosen row at the content's present scroll. With the content's y
    // at 100 and childIndex 1 that is 100 - 138.9 - 123.5 = -162.4, and the tween then takes it to
    // -123.5 in the same 0.3 s as the list.
    SelectScenode->transform()->SetLocalPosition(
        {p.x, _container->transform()->localPosition().y + static_cast<float>(childIndex) * -138.9f - 123.5f, p.z});
    // From where the item sits to the top slot, which the list scrolls it into.
    select_.Kill();
    select_ = Tweens::LocalMove(SelectScenode->transform(), {p.x, -123.5f, p.z}, 0.3f)
                  .SetEase(Ease::Linear);
}

void CenterOnChild::OnEndDrag(PointerEventData&) {
    Debug::Log("");
    // With EnableSelectFollow off a released list stays where it is, while MoveTo still scrolls
    // and only leaves out the highlight.
    if (!EnableSelectFollow || !HasActiveFirstChild() || _container == nullptr) return;
    // This call also sets childIndex, which FollowSelect reads below, so it has to come first.
    _targetPos = FindClosestPos(_container->anchoredPosition().y);
    _centering = true;
    TweenTo(_targetPos);
    FollowSelect();
}

// More than a lookup: it stores the chosen row and fires onCenter. With offsets 0, 100 and 200, a
// y of 130 picks index 1 and returns 100; a tie such as 150 keeps the lower index. Without offsets
// it returns y unchanged and fires nothing.
float CenterOnChild::FindClosestPos(float y) {
    if (_childrenPos.empty()) return y;
    std::size_t best = 0;
    for (std::size_t i = 1; i < _childrenPos.size(); ++i)
        if (std::abs(_childrenPos[i] - y) < std::abs(_childrenPos[best] - y)) best = i;
    childIndex = static_cast<int>(best);
    // Init's count may exceed the number of children, in which case listeners receive null.
    CenterChild = _container != nullptr && best < _container->transform()->childCount()
                      ? _container->transform()->GetChild(best)->gameObject()
                      : nullptr;
    onCenter.Invoke(CenterChild);
    return _childrenPos[best];
}

void CenterOnChild::MoveTo(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _childrenPos.size() || _container == nullptr) return;
    childIndex = index;
    CenterChild = static_cast<std::size_t>(index) < _container->transform()->childCount()
                      ? _container->transform()->GetChild(static_cast<std::size_t>(index))->gameObject()
                      : nullptr;
    onCenter.Invoke(CenterChild);
    _targetPos = _childrenPos[static_cast<std::size_t>(index)];
    _centering = true;
    TweenTo(_targetPos);
    if (EnableSelectFollow) FollowSelect();
}

}  // namespace naval
