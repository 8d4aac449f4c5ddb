/*
 * Runs a looping card carousel whose state comes down to one scroll value, curHorizontalValue.
 * Each card adds its own fixed offset to that value and reads position, scale and depth from three
 * curves, so changing the value moves all the cards together. A click passes from the card's
 * button through the mediators to SetHorizontalTargetItemIndex, while drags come from triggers on
 * the cards or from a controller that casts rays. Both end in a tween that Update advances frame
 * by frame. The cards must be in listEnhanceItems before init runs, because spacing and start
 * position depend on their number.
 */
#include "ui/lobby/EnhanceScrollView.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/windows/UDragEnhanceTrigger.h"
#include "app/windows/UIManager.h"
#include "foundation/assets/AssetBundleUpdate.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

namespace naval {

namespace {

// Accepts one number with optional spaces around it. The end check rejects "1.5x", which
// from_chars alone would read as 1.5. from_chars ignores the locale, so the decimal sign is a
// point on each system.
bool ParseFloat(std::string_view s, float& out) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

// ---------------------------------------------------------------- curve

EnhanceCurve::EnhanceCurve(std::vector<std::pair<float, float>> keys) : keys_(std::move(keys)) {
    // Evaluate walks forward through the keys and needs them in ascending time. Pairs compare by
    // time first and by value on a tie.
    std::sort(keys_.begin(), keys_.end());
}

// Reads "time,value" keys separated by semicolons: "0,0;1,2" gives (0, 0) and (1, 2). A single
// semicolon at the end is accepted, but an empty key between two others fails. One bad key empties
// the whole curve, and empty text also returns false.
bool EnhanceCurve::Parse(std::string_view text) {
    std::vector<std::pair<float, float>> keys;
    while (!text.empty()) {
        const std::size_t semi = text.find(';');
        const std::string_view key = text.substr(0, semi);
        text = semi == std::string_view::npos ? std::string_view() : text.substr(semi + 1);
        const std::size_t comma = key.find(',');
        std::pair<float, float> k;
        if (comma == std::string_view::npos || !ParseFloat(key.substr(0, comma), k.first) ||
            !ParseFloat(key.substr(comma + 1), k.second)) {
            keys_.clear();
            return false;
        }
        keys.push_back(k);
    }
    *this = EnhanceCurve(std::move(keys));
    return !keys_.empty();
}

// Interpolates linearly between neighbouring keys and repeats outside 0 to 1. With keys (0, 0) and
// (1, 2), t = 1.25 folds to 0.25 and gives 0.5, while t = -0.25 folds to 0.75 and gives 1.5. Times
// before the first key or after the last take that key's value.
float EnhanceCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    // Period 1: 1.0 itself stays the last key rather than folding to 0.
    if (t < 0.0f || t > 1.0f) t -= std::floor(t);
    if (t <= keys_.front().first) return keys_.front().second;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const auto [t1, v1] = keys_[i];
        // Earlier keys are already ruled out, so the first key not below t closes the segment that
        // contains it.
        if (t > t1) continue;
        const auto [t0, v0] = keys_[i - 1];
        return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
    }
    return keys_.back().second;
}

// ---------------------------------------------------------------- cards

void EnhanceItem::Awake() {
    mTrs = transform();
    UIView::Awake();
}

void EnhanceItem::UpdateScrollViewItems(float x, float depthCurveValue, int depthFactor, float itemCount,
                                        float y, float scaleValue) {
    // Falls back to transform() so that a card can be laid out before its Awake has cached mTrs.
    Transform* t = mTrs != nullptr ? mTrs : transform();
    t->SetLocalPosition({x, y, 1.0f});
    SetItemDepth(depthCurveValue, depthFactor, itemCount);
    t->SetLocalScale({scaleValue, scaleValue, 1.0f});
}

void EnhanceItem::CanShow(bool show) {
    gameObject()->SetActive(show);
}

// Gives the coordinate along the scroll axis, which sorting and the left or right test compare. It
// relies on the show type that the carousel's init hands to each card.
float EnhanceItem::AxisPosition() const {
    const Vector3 p = (mTrs != nullptr ? mTrs : transform())->localPosition();
    return _ShowType == ShowType::ShowType_Horizontal ? p.x : p.y;
}

// Can run repeatedly: the previous listener is removed first, otherwise one click would dispatch
// the signal twice. A click_ of 0 is taken as no listener.
void MyRavuEnhanceItemView::OnInit() {
    if (uButton != nullptr && click_ != 0) uButton->onClick.RemoveListener(click_);
    uButton = gameObject()->GetComponent<Button>();
    if (uButton != nullptr) click_ = uButton->onClick.AddListener([this] { OnClickEnhanceItem(); });
}

void MyRavuEnhanceItemView::OnClickEnhanceItem() {
    clickSignal.Dispatch();
}

// Turns depth into sibling order by truncating depth times count: 0.5 with 8 cards gives index 4.
// The depth factor is ignored here.
void MyRavuEnhanceItemView::SetItemDepth(float depthCurveValue, int, float itemCount) {
    transform()->SetSiblingIndex(static_cast<int>(depthCurveValue * itemCount));
}

void MyRavuEnhanceItemView::OnDestroy() {
    // The listener captures this card, so it has to go before the card does.
    if (uButton != nullptr) uButton->onClick.RemoveListener(click_);
    uButton = nullptr;
    EnhanceItem::OnDestroy();
}

void MyRavuEnhanceItemView::RegisterType() {
    ComponentRegistry::Instance().Register<MyRavuEnhanceItemView>("MyRavuEnhanceItemView");
}

// ---------------------------------------------------------------- carousel

void EnhanceScrollView::Awake() {
    // Any number other than 1 becomes 0, so the enums can't hold a value outside their two cases.
    m_ShowType = static_cast<ShowType>(showType_ == 1 ? 1 : 0);
    inputType = static_cast<InputSystemType>(inputType_ == 1 ? 1 : 0);
    // Empty text leaves a curve as it is. Bad text is logged and leaves the curve empty, so that
    // it evaluates to 0 everywhere.
    for (auto [keys, curve, name] : {std::tuple{&scaleCurveKeys, &scaleCurve, "scaleCurve"},
                                     std::tuple{&positionCurveKeys, &positionCurve, "positionCurve"},
                                     std::tuple{&depthCurveKeys, &depthCurve, "depthCurve"}})
        if (!keys->empty() && !curve->Parse(*keys))
            Debug::LogError(std::string("## Bad curve keys for ") + name + " ##");
    UIView::Awake();
}

// Spaces the cards along the curve and shows the start card in the centre without a tween. With no
// cards it returns before the division by n.
void EnhanceScrollView::init() {
    const int n = static_cast<int>(listEnhanceItems.size());
    canChangeItem = true;
    if (n == 0) return;
    // One full turn of the curve is 1, shared evenly among the cards and rounded to four decimals:
    // 7 cards give 0.1429.
    dFactor = std::rint((1.0f / static_cast<float>(n)) * 10000.0f) * 0.0001f;
    mCenterIndex = (n + 1) / 2 - 1;
    for (int i = n - 1; i >= 0; --i) {
        EnhanceItem* item = listEnhanceItems[static_cast<std::size_t>(i)];
        // k counts from the far end, so offsets rise with the list index. Five cards have
        // mCenterIndex 2 and get -0.4, -0.2, 0, 0.2 and 0.4; four have mCenterIndex 1 and get
        // -0.5, -0.25, 0 and 0.25.
        const int k = n - 1 - i;
        item->SetShowType(m_ShowType);
        item->SetCurveOffSetIndex(i);
        item->SetCenterOffSet(dFactor * static_cast<float>(mCenterIndex - k));
        item->SetSelectState(false);
        GameObject* go = item->gameObject();
        if (inputType == InputSystemType::InterfaceInput) {
            if (auto* trigger = go->GetComponent<UDragEnhanceTrigger>()) trigger->SetScrollView(this);
        } else if (auto* drag = go->GetComponent<DragEnhanceView>()) {
            drag->SetScrollView(this);
        }
    }
    // The start index is used below to index the list, so a bad one is logged and replaced by the
    // middle index.
    if (startCenterIndex < 0 || startCenterIndex >= n) {
        Debug::LogError(
            "## startCenterIndex < 0 || startCenterIndex >= listEnhanceItems.Count  out of index ##");
        startCenterIndex = mCenterIndex;
    }
    // Separate copies, because one is sorted by position and the other by distance from zero.
    // listEnhanceItems itself must keep its order, since CurveOffSetIndex is a position in it.
    listSortedItems = listEnhanceItems;
    m_halfListSortedItems = listEnhanceItems;
    totalHorizontalWidth = cellWidth * static_cast<float>(n);
    curCenterItem = listEnhanceItems[static_cast<std::size_t>(startCenterIndex)];
    // Solves value + offset = 0.5 for the start card, which puts it at the curve's midpoint: an
    // offset of -0.2 gives 0.7.
    curHorizontalValue = 0.5f - curCenterItem->CenterOffSet();
    SortEnhanceItem();
    originHorizontalValue = curHorizontalValue;
    UpdateEnhanceScrollView(curHorizontalValue);
    // No tween runs at the start, so the centre card has to be marked as selected here.
    OnTweenOver();
    enableLerpTween = false;
    EnableDrag(true);
}

// Shifts the scaled curve value so that 0.5 lands on zero: with a total width of 1000, curve
// values 0, 0.5 and 1 give -500, 0 and 500.
float EnhanceScrollView::GetXPosValue(float sliderValue, float added) const {
    return positionCurve.Evaluate(sliderValue + added) * totalHorizontalWidth - totalHorizontalWidth * 0.5f;
}

float EnhanceScrollView::GetScaleValue(float sliderValue, float added) const {
    return scaleCurve.Evaluate(sliderValue + added);
}

void EnhanceScrollView::UpdateEnhanceScrollView(float fValue) {
    const float count = static_cast<float>(listEnhanceItems.size());
    for (EnhanceItem* item : listEnhanceItems) {
        const float o = item->CenterOffSet();
        const float a = GetXPosValue(fValue, o);
        const float s = GetScaleValue(fValue, o);
        const float d = depthCurve.Evaluate(fValue + o);
        // In the vertical layout the curve position goes to y, and yFixedPositionValue serves as
        // the fixed x.
        if (m_ShowType == ShowType::ShowType_Horizontal)
            item->UpdateScrollViewItems(a, d, depthFactor, count, yFixedPositionValue, s);
        else
            item->UpdateScrollViewItems(yFixedPositionValue, d, depthFactor, count, a, s);
    }
    // When fewer cards may show than exist, the m_nShowCout cards nearest to zero stay active and
    // the rest are hidden. This has to follow the loop above, because the sort reads the positions
    // just written. Otherwise no card's active state is touched.
    if (m_nShowCout < static_cast<int>(listEnhanceItems.size())) {
        std::sort(m_halfListSortedItems.begin(), m_halfListSortedItems.end(),
                  [](const EnhanceItem* a, const EnhanceItem* b) { return SortPosition1(a, b) < 0; });
        for (std::size_t i = 0; i < m_halfListSortedItems.size(); ++i)
            m_halfListSortedItems[i]->CanShow(static_cast<int>(i) < m_nShowCout);
    }
}

int EnhanceScrollView::SortPosition(const EnhanceItem* a, const EnhanceItem* b) {
    if (a == nullptr || b == nullptr) return 0;
    const float pa = a->AxisPosition(), pb = b->AxisPosition();
    return pa < pb ? -1 : (pa > pb ? 1 : 0);
}

// Compares distance from zero, so cards at -300 and 300 count as equal.
int EnhanceScrollView::SortPosition1(const EnhanceItem* a, const EnhanceItem* b) {
    if (a == nullptr || b == nullptr) return 0;
    const float pa = std::abs(a->AxisPosition()), pb = std::abs(b->AxisPosition());
    return pa < pb ? -1 : (pa > pb ? 1 : 0);
}

// RealIndex becomes the card's rank from lowest to highest axis position, and holds only until the
// cards move past each other.
void EnhanceScrollView::SortEnhanceItem() {
    std::sort(listSortedItems.begin(), listSortedItems.end(),
              [](const EnhanceItem* a, const EnhanceItem* b) { return SortPosition(a, b) < 0; });
    for (std::size_t i = 0; i < listSortedItems.size(); ++i)
        listSortedItems[i]->SetRealIndex(static_cast<int>(i));
}

// Counts the places between two cards as they now lie on the axis. The sort comes first because
// the ranks may date from before the last movement.
int EnhanceScrollView::GetMoveCurveFactorCount(EnhanceItem* preCenter, EnhanceItem* newCenter) {
    SortEnhanceItem();
    if (preCenter == nullptr || newCenter == nullptr) return 0;
    return std::abs(newCenter->RealIndex() - preCenter->RealIndex());
}

// Starts the tween that brings a card to the centre. Null, the card already in the centre and
// requests made while a change is running are dropped; canChangeItem stays false until the tween
// ends, so a second click can't start from a half-finished move.
void EnhanceScrollView::SetHorizontalTargetItemIndex(EnhanceItem* selectItem) {
    if (!canChangeItem || selectItem == nullptr || curCenterItem == selectItem) return;
    canChangeItem = false;
    preCenterItem = curCenterItem;
    curCenterItem = selectItem;
    // Uses the place the curve gives its midpoint, so the side test also works for a curve whose
    // middle isn't at zero.
    const float centre = positionCurve.Evaluate(0.5f) * totalHorizontalWidth - totalHorizontalWidth * 0.5f;
    const bool isRight = selectItem->AxisPosition() > centre;
    const int moveCount = GetMoveCurveFactorCount(preCenterItem, selectItem);
    originHorizontalValue = curHorizontalValue;
    const float dvalue = dFactor * static_cast<float>(moveCount);
    // Cards move against the value on a rising position curve. With five cards at value 0.5, the
    // card two places to the right has offset 0.4; the value drops by 2 * 0.2 to 0.1, and 0.1 +
    // 0.4 is 0.5 again.
    curHorizontalValue += isRight ? -dvalue : dvalue;
    mCurrentDuration = 0.0f;
    enableLerpTween = true;
}

// Goes to the next card in list order and from the last to the first. The distance is counted by
// place on the axis, so on a rising position curve going from card 4 to card 0 of five is one
// step, not four.
void EnhanceScrollView::OnBtnRightClick() {
    if (!canChangeItem || curCenterItem == nullptr || listEnhanceItems.empty()) return;
    int index = curCenterItem->CurveOffSetIndex() + 1;
    if (index > static_cast<int>(listEnhanceItems.size()) - 1) index = 0;
    SetHorizontalTargetItemIndex(listEnhanceItems[static_cast<std::size_t>(index)]);
}

void EnhanceScrollView::OnBtnLeftClick() {
    if (!canChangeItem || curCenterItem == nullptr || listEnhanceItems.empty()) return;
    int index = curCenterItem->CurveOffSetIndex() - 1;
    if (index < 0) index = static_cast<int>(listEnhanceItems.size()) - 1;
    SetHorizontalTargetItemIndex(listEnhanceItems[static_cast<std::size_t>(index)]);
}

// Without a tween, the view jumps to the target and the selection is refreshed at once; the caller
// must already have stored the target in curHorizontalValue, which this path doesn't write. With a
// tween, only the two end values are stored and Update does the moving.
void EnhanceScrollView::LerpTweenToTarget(float originValue, float targetValue, bool needTween) {
    if (!needTween) {
        SortEnhanceItem();
        originHorizontalValue = targetValue;
        UpdateEnhanceScrollView(targetValue);
        OnTweenOver();
    } else {
        originHorizontalValue = originValue;
        curHorizontalValue = targetValue;
        mCurrentDuration = 0.0f;
    }
    // False also halts a tween that is under way, so a drag takes over from it.
    enableLerpTween = needTween;
}

void EnhanceScrollView::TweenViewToTarget() {
    // Elapsed time is capped at lerpDuration, so the last step has p = 1 and lands on the target.
    // From 0.5 to 0.1, half the time gives 0.3. A duration of zero or less finishes on the first
    // call.
    mCurrentDuration = std::min(mCurrentDuration + Time::deltaTime(), lerpDuration);
    const float p = lerpDuration > 0.0f ? std::clamp(mCurrentDuration / lerpDuration, 0.0f, 1.0f) : 1.0f;
    UpdateEnhanceScrollView(originHorizontalValue + (curHorizontalValue - originHorizontalValue) * p);
    if (mCurrentDuration >= lerpDuration) {
        canChangeItem = true;
        enableLerpTween = false;
        OnTweenOver();
    }
}

// Deselecting comes first because both pointers can be the same card, as when a drag snaps back to
// where it began; the second call then leaves it selected.
void EnhanceScrollView::OnTweenOver() {
    if (preCenterItem != nullptr) preCenterItem->SetSelectState(false);
    if (curCenterItem != nullptr) curCenterItem->SetSelectState(true);
}

void EnhanceScrollView::Update() {
    if (enableLerpTween) TweenViewToTarget();
}

// Movement across the scroll axis is ignored. factor converts pointer distance to curve distance:
// at 0.001, a move of 50 adds 0.05. The value has no limits, because the curves repeat.
void EnhanceScrollView::OnDragEnhanceViewMove(Vector2 delta) {
    const float t = m_ShowType == ShowType::ShowType_Horizontal ? delta.x : delta.y;
    if (t == 0.0f) return;
    curHorizontalValue += t * factor;
    LerpTweenToTarget(0.0f, curHorizontalValue, false);
}

// Snaps to the card nearest the centre once the drag ends, and makes it the current one.
void EnhanceScrollView::OnDragEnhanceViewEnd() {
    if (listEnhanceItems.empty()) return;
    const float value = curHorizontalValue;
    // The sign follows the value, because trunc rounds toward zero and leaves a negative remainder
    // for negative values.
    const float half = value < 0.0f ? -0.5f : 0.5f;
    const float whole = std::trunc(value);
    const float fraction = std::abs(value - whole);
    EnhanceItem* closest = nullptr;
    float best = 0.0f;
    for (EnhanceItem* item : listEnhanceItems) {
        // Compares the fraction of a turn with the fraction at which each card is centred. With
        // five cards and value 1.32, the fraction is 0.32; the card with offset 0.2 is centred at
        // 0.3 and wins. On a tie the earlier card stays.
        const float d = std::abs(fraction - std::abs(half - item->CenterOffSet()));
        if (closest == nullptr || d < best) {
            closest = item;
            best = d;
        }
    }
    originHorizontalValue = value;
    // Whole turns are kept, so the view moves only the short way: 1.32 goes to 1.3, not to 0.3.
    const float target = whole + (half - closest->CenterOffSet());
    preCenterItem = curCenterItem;
    curCenterItem = closest;
    LerpTweenToTarget(originHorizontalValue, target, true);
    // Clicks are refused during the snap; TweenViewToTarget allows them again when it ends.
    canChangeItem = false;
}

void EnhanceScrollView::EnableDrag(bool isEnabled) {
    if (!isEnabled) {
        if (dragController != nullptr) dragController->SetEnabled(false);
        return;
    }
    if (inputType == InputSystemType::InterfaceInput) return;  // the cards' triggers deliver the drags
    if (sourceCamera == nullptr) {
        Debug::LogError("## Source Camera for drag scroll view is null ##");
        return;
    }
    // The controller is looked up or added once and then reused, so switching drags off and on
    // doesn't add a second one.
    if (dragController == nullptr) {
        dragController = gameObject()->GetComponent<EnhanceScrollViewDragController>();
        if (dragController == nullptr)
            dragController = gameObject()->AddComponent<EnhanceScrollViewDragController>();
    }
    dragController->SetEnabled(true);
    const int ui = Layers::NameToLayer("UI");
    // The mask has one bit per layer, so layer 5 becomes 32. A negative result, for an unknown
    // layer, selects no layer.
    dragController->SetTargetCameraAndMask(sourceCamera, ui >= 0 ? 1 << ui : 0);
}

// The quoted names are the outside keys and can differ from the members: "scaleCurve" sets the
// text in scaleCurveKeys, which Awake parses into the curve.
void EnhanceScrollView::RegisterType() {
    ComponentRegistry& r = ComponentRegistry::Instance();
    r.Register<EnhanceScrollView>("EnhanceScrollView")
        .Field("m_ShowType", &EnhanceScrollView::showType_)
        .Field("inputType", &EnhanceScrollView::inputType_)
        .Field("scaleCurve", &EnhanceScrollView::scaleCurveKeys)
        .Field("positionCurve", &EnhanceScrollView::positionCurveKeys)
        .Field("depthCurve", &EnhanceScrollView::depthCurveKeys)
        .Field("startCenterIndex", &EnhanceScrollView::startCenterIndex)
        .Field("cellWidth", &EnhanceScrollView::cellWidth)
        .Field("yFixedPositionValue", &EnhanceScrollView::yFixedPositionValue)
        .Field("lerpDuration", &EnhanceScrollView::lerpDuration)
        .Field("depthFactor", &EnhanceScrollView::depthFactor)
        .Field("sourceCamera", &EnhanceScrollView::sourceCamera)
        .Field("m_nShowCout", &EnhanceScrollView::m_nShowCout)
        .Field("factor", &EnhanceScrollView::factor);
    MyRavuEnhanceItemView::RegisterType();
    DragEnhanceView::RegisterType();
    // Checked first because this type may already be registered when this runs.
    if (r.Find("UDragEnhanceTrigger") == nullptr) r.Register<UDragEnhanceTrigger>("UDragEnhanceTrigger");
}

// ---------------------------------------------------------------- world input

void DragEnhanceView::Awake() {
    // The message names must match those the drag controller sends, letter for letter, including
    // "OnEnhaneViewDragEnd". A payload that isn't exactly a Vector2 makes any_cast return null and
    // is ignored.
    OnMessage("OnEnhanceViewDrag", [this](const std::any& a) {
        if (const auto* d = std::any_cast<Vector2>(&a)) OnEnhanceViewDrag(*d);
    });
    OnMessage("OnEnhaneViewDragEnd", [this](const std::any&) { OnEnhaneViewDragEnd(); });
}

void DragEnhanceView::OnEnhanceViewDrag(Vector2 delta) {
    // Null until the carousel's init assigns it, so earlier drags are dropped.
    if (enhanceScrollView != nullptr) enhanceScrollView->OnDragEnhanceViewMove(delta);
}

void DragEnhanceView::OnEnhaneViewDragEnd() {
    if (enhanceScrollView != nullptr) enhanceScrollView->OnDragEnhanceViewEnd();
}

void DragEnhanceView::RegisterType() {
    ComponentRegistry::Instance().Register<DragEnhanceView>("DragEnhanceView");
}

// Returns the card under a screen point, or null when there is none within 100 units on the masked
// layers.
GameObject* EnhanceScrollViewDragController::RayCast(Camera* camera, Vector2 screen) const {
    if (camera == nullptr) return nullptr;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float vx = screen.x / w, vy = screen.y / h;
    // Phrased as a negated range test so that NaN, which 0 / 0 gives on a screen of zero size, is
    // rejected too.
    if (!(vx >= 0.0f && vx <= 1.0f && vy >= 0.0f && vy <= 1.0f)) return nullptr;
    const Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f}, Screen::width(), Screen::height());
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, 100.0f, rayCastMask) || hit.transform() == nullptr) return nullptr;
    GameObject* go = hit.transform()->gameObject();
    // The hit object itself must carry DragEnhanceView; a collider on one of its children doesn't
    // count.
    return go->GetComponent<DragEnhanceView>() != nullptr ? go : nullptr;
}

void EnhanceScrollViewDragController::Update() {
    if (targetCamera != nullptr) ProcessTouchInput();
}

// Follows the first touch only. The target is chosen when the touch begins and kept until it ends,
// so the drag goes on after the finger leaves the card.
void EnhanceScrollViewDragController::ProcessTouchInput() {
    if (Input::touchCount() <= 0) return;
    const Touch& touch = Input::touches().front();
    switch (touch.phase) {
        case TouchPhase::Began:
            dragTarget = RayCast(targetCamera, touch.position);
            break;
        case TouchPhase::Moved:
            if (dragTarget == nullptr) break;
            if (!dragStart && (touch.deltaPosition.x != 0.0f || touch.deltaPosition.y != 0.0f))
                dragStart = true;
            if (dragStart) dragTarget->SendMessage("OnEnhanceViewDrag", touch.deltaPosition);
            break;
        case TouchPhase::Ended:
            // A tap that never moved sends no end message, so it doesn't trigger a snap.
            if (dragTarget != nullptr && dragStart) dragTarget->SendMessage("OnEnhaneViewDragEnd");
            dragTarget = nullptr;
            dragStart = false;
            break;
        case TouchPhase::Stationary:
        case TouchPhase::Canceled:
            break;
    }
}

void EnhanceScrollViewDragController::ProcessMouseInput() {
    const Vector3 mouse = Input::mousePosition();
    const Vector2 pointer{mouse.x, mouse.y};
    if (Input::GetMouseButtonDown(0)) {
        if (targetCamera != nullptr) dragTarget = RayCast(targetCamera, pointer);
        lastPosition = pointer;
    } else if (Input::GetMouseButton(0)) {
        if (dragTarget == nullptr) return;
        cachedPosition = pointer;
        const Vector2 delta = cachedPosition - lastPosition;
        if (!dragStart && (delta.x != 0.0f || delta.y != 0.0f)) dragStart = true;
        if (dragStart) dragTarget->SendMessage("OnEnhanceViewDrag", delta);
        lastPosition = cachedPosition;
    } else if (Input::GetMouseButtonUp(0)) {
        if (dragTarget != nullptr && dragStart) dragTarget->SendMessage("OnEnhaneViewDragEnd");
        dragTarget = nullptr;
        dragStart = false;
    }
}

// ---------------------------------------------------------------- mediators

void EnhanceScrollMediator::OnRegister() {
    if (view == nullptr) return;
    // Must come before view->init(), which takes the spacing from the number of cards and gives up
    // on an empty list.
    AddHeroInfo();
    view->init();
    if (setHorizontalTargetItemIndexSignal != nullptr)
        listener_ = setHorizontalTargetItemIndexSignal->AddListener(
            [this](EnhanceItem* item) { SetHorizontalTargetItemIndexSignal(item); });
}

void EnhanceScrollMediator::OnRemove() {
    // The listener captures this mediator and must not outlive it.
    if (setHorizontalTargetItemIndexSignal != nullptr)
        setHorizontalTargetItemIndexSignal->RemoveListener(listener_);
}

// Creates up to kCards copies of the card template under the view. A copy without
// MyRavuEnhanceItemView isn't listed, so the carousel works with the real count. If the template
// or window manager is missing, the error is logged and no cards are added.
void EnhanceScrollMediator::AddHeroInfo() {
    const auto* prefab = AssetBundleUpdate::GetAsset<GameObject>(kCardTemplate);
    UIManager* windows = UIManager::Instance();
    if (prefab == nullptr || windows == nullptr) {
        Debug::LogError(std::string("找不到资源") + kCardTemplate);
        return;
    }
    for (int i = 0; i < kCards; ++i) {
        GameObject* card = windows->GetInstance(prefab, view->transform(), {});
        if (auto* item = card != nullptr ? card->GetComponent<MyRavuEnhanceItemView>() : nullptr)
            view->listEnhanceItems.push_back(item);
    }
}

void EnhanceScrollMediator::SetHorizontalTargetItemIndexSignal(EnhanceItem* item) {
    if (view != nullptr) view->SetHorizontalTargetItemIndex(item);
}

void MyRavuEnhanceItemMediator::OnRegister() {
    if (view == nullptr) return;
    listener_ = view->clickSignal.AddListener([this] { setItemIndexSignal(); });
    view->init();
}

void MyRavuEnhanceItemMediator::OnRemove() {
    if (view != nullptr) view->clickSignal.RemoveListener(listener_);
}

// Sends the clicked card itself as the payload. EnhanceScrollMediator passes what it receives on
// to the carousel, which decides whether to move.
void MyRavuEnhanceItemMediator::setItemIndexSignal() {
    if (setHorizontalTargetItemIndexSignal != nullptr && view != nullptr)
        setHorizontalTargetItemIndexSignal->Dispatch(view);
}

}  // namespace naval
