/*
 * Aims a highlight mask at a control and keeps an optional text tip near it. Registration prepares
 * the view first, then subscribes to the signal and fills the tip, so a later dispatch finds the
 * mask and the tip's rectangle ready. Each dispatch retargets the mask and then places the tip
 * from the control's position plus the offsets in the open argument. Without a text tip the mask
 * is still aimed and the placing step is skipped.
 */
#include "ui/guide/windows/NoviceGuideSignMediator.h"

#include <array>

#include "app/contexts/AppSignals.h"
#include "app/windows/UIManager.h"
#include "foundation/tables/NarratorTable.h"
#include "foundation/tables/TipsTableItem.h"
#include "platform/di/Injector.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "ui/guide/windows/GuideHighlightMask.h"
#include "ui/guide/windows/NoviceGuideSignView.h"

namespace naval {

void NoviceGuideSignMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    // The injector fills the plain member injected_; copying it gives param a value, which
    // ShowTips and AutoFix both test for.
    in(view)(OpenSign)(injected_);
    param = injected_;
}

void NoviceGuideSignMediator::OnRegister() {
    // The view is initialised before ShowTips runs, since ShowTips reads the panel pointers found
    // there.
    if (view != nullptr) view->init();
    if (OpenSign != nullptr)
        listener_ =
            OpenSign->AddListener([this](RectTransform* control, int eventId) { Show(control, eventId); });
    ShowTips();
}

void NoviceGuideSignMediator::OnRemove() {
    if (OpenSign != nullptr && listener_ != 0) OpenSign->RemoveListener(listener_);
    // Zero means no subscription, so a repeated removal does not touch the signal again.
    listener_ = 0;
}

void NoviceGuideSignMediator::ShowTips() {
    // Hiding comes before the checks, so each early return leaves the panel hidden.
    HideAlltips();
    if (!param.has_value() || param->ViewType != static_cast<int>(TipsType::TipsType_Text)) return;
    if (view == nullptr || view->pTipsType_Text.Obj == nullptr) return;
    tipsType = TipsType::TipsType_Text;
    tipsTf = view->pTipsType_Text.Obj->GetComponent<RectTransform>();
    view->pTipsType_Text.Obj->SetActive(true);
    ShowTextTips(*param);
}

void NoviceGuideSignMediator::ShowTextTips(const Param& p) {
    if (p.TextId <= 0) return;
    const NarratorTable* row = NarratorTableMgr::Instance().GetItem(p.TextId);
    // Only a row of type 0 with a positive id leads to the tips table; for other rows the label
    // keeps the text it had.
    if (row == nullptr || row->NarratorTable_Type != 0 || row->NarratorTable_ID < 1) return;
    const TipsTableItem* tip = TipsTableMgr::Instance().GetItem(row->NarratorTable_ID);
    // An id with no entry in the tips table empties the label.
    if (view->pTipsType_Text.m_Text != nullptr)
        view->pTipsType_Text.m_Text->SetText(tip != nullptr ? tip->Tips_Str : std::string());
}

void NoviceGuideSignMediator::HideAlltips() {
    if (view != nullptr && view->pTipsType_Text.Obj != nullptr) view->pTipsType_Text.Obj->SetActive(false);
}

void NoviceGuideSignMediator::Show(RectTransform* control, int eventId) {
    if (view == nullptr) return;
    if (view->pGuideHighlightMask != nullptr) view->pGuideHighlightMask->SetTarget(control, eventId);
    AutoFix(control);
}

void NoviceGuideSignMediator::AutoFix(RectTransform* control) {
    if (tipsType == TipsType::TipsType_Null || control == nullptr || !param.has_value() || tipsTf == nullptr)
        return;
    Canvas* root = UIManager::canvas;
    RectTransform* rootRect = root != nullptr ? root->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (rootRect == nullptr) return;
    // Interface world space is screen pixels.
    const Vector3 w = control->transform()->position();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rootRect, {w.x, w.y}, nullptr, local))
        return;
    // The wanted place is set first because the corners read next must describe the tip at that
    // place.
    tipsTf->SetAnchoredPosition({local.x + param->offX, local.y + param->offY});
    // A control near a screen edge would push the tip off the screen: it moves back inside.
    const std::array<Vector3, 4> corners = tipsTf->GetWorldCorners();
    // Corners 0 and 2 serve as the low and high ends of the box, converted to the root's local
    // space so that they compare directly with its rect.
    const Vector3 lo = rootRect->transform()->InverseTransformPoint(corners[0]);
    const Vector3 hi = rootRect->transform()->InverseTransformPoint(corners[2]);
    const Vector2 shift =
        KeepInside(Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y), rootRect->rect(), kTipMargin);
    const Vector2 at = tipsTf->anchoredPosition();
    tipsTf->SetAnchoredPosition({at.x + shift.x, at.y + shift.y});
}

Vector2 NoviceGuideSignMediator::KeepInside(const Rect& box, const Rect& bounds, float margin) {
    // Works on one axis. With bounds 0 to 100 and margin 10, a box from 95 to 115 moves by -25 and
    // ends at 90, and one from -5 to 15 moves by 15 and starts at 10. A box 90 long exceeds the 80
    // available, so its middle goes to 50.
    const auto axis = [margin](float lo, float hi, float min, float max) {
        if (hi - lo > max - min - 2.0f * margin) return (min + max) * 0.5f - (lo + hi) * 0.5f;
        if (lo < min + margin) return min + margin - lo;
        if (hi > max - margin) return max - margin - hi;
        return 0.0f;
    };
    return {axis(box.xMin(), box.xMax(), bounds.xMin(), bounds.xMax()),
            axis(box.yMin(), box.yMax(), bounds.yMin(), bounds.yMax())};
}

}  // namespace naval
