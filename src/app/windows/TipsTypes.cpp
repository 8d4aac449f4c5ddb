/*
 * Opens a tip window next to a control and arranges for it to close when the pointer leaves.
 * OnEnter picks the tip kind, SetTipsType creates the matching tip object, and GetWindow passes it
 * the control. The tip then opens its window, finds the window's rectangle, hooks the control's
 * exit and is placed by AutoFix. The chosen tip object lives in the control object until the next
 * choice replaces it.
 */
#include "app/windows/TipsTypes.h"

#include "app/windows/UIButtonTrigger.h"
#include "app/windows/UIManager.h"
#include "app/windows/UITipsLimit.h"
#include "app/windows/WindowView.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace naval {

void UITipsLimit::RegisterType() {
    ComponentRegistry::Instance().Register<UITipsLimit>("UITipsLimit");
}

namespace UITips {

// These names are also the keys from which class names are built, so a new kind needs an entry
// here and a branch in Create.
std::string_view TipsTypeName(int kind) {
    switch (kind) {
        case 0:
            return "TipsType_Null";
        case 1:
            return "TipsType_100";
        default:
            return {};
    }
}

// Kind 0 has a name but no class, so it ends in null here.
std::unique_ptr<TipsTypeBase> TipsTypeBase::Create(std::string_view className) {
    if (className == "UITips.TipsType_100") return std::make_unique<TipsType_100>();
    return nullptr;
}

namespace {

// The tip box beside the control, on the side away from the pointer's screen quarter.
void AutoFix(RectTransform* control, RectTransform* tip) {
    Canvas* canvas = UIManager::canvas;
    if (control == nullptr || tip == nullptr || canvas == nullptr) return;
    // Brings the control's world position into the canvas's own space, in which the tip is placed.
    const Vector3 local = canvas->transform()->InverseTransformPoint(control->transform()->position());
    // The tip's size is read just below, so its layout must be brought up to date first.
    LayoutRebuilder::ForceRebuildLayoutImmediate(tip);
    const Vector3 mouse = Input::mousePosition();
    CommonFunc::FloatQuadrant q{
        mouse.x,           mouse.y,           Screen::width(),       Screen::height(),
        local.x,           local.y,           control->rect().width, control->rect().height,
        tip->rect().width, tip->rect().height};
    const auto p = CommonFunc::SetFloatQuadrant(q);
    tip->SetAnchoredPosition({p[0], p[1]});
}

}  // namespace

void TipsTypeBase::OpenTipsWindow(RectTransform* control, TipsTypeControl& owner) {
    // Must be set before CurrentWindow, which may reach CloseOpenTipsWindow and needs the control
    // there.
    button = control;
    CurrentWindow(owner);
    // tips stays null when the window was not found, and then nothing is placed.
    if (button != nullptr && tips != nullptr) AutoFix(button, tips);
}

void TipsTypeBase::SetWindowName(const std::string& name) {
    // Stored before the lookup, so the name is kept even when no such window is registered.
    windowName = name;
    UIManager* windows = UIManager::Instance();
    if (windows == nullptr) return;
    WindowView* view = windows->GetUIBase(name);
    if (view == nullptr) return;
    tips = view->gameObject()->GetComponent<RectTransform>();
    CloseOpenTipsWindow();
}

void TipsTypeBase::CloseOpenTipsWindow() {
    if (button == nullptr) return;
    // By value: a later tip replaces this object, while this control keeps its callback.
    UIButtonTrigger::Get(button->gameObject())->onExit = [name = windowName](GameObject*) {
        if (name.empty()) return;
        if (UIManager* windows = UIManager::Instance()) windows->CloseWindow(name);
    };
}

void TipsTypeBase::CloseOpenTipsWindow(GameObject*) {
    if (windowName.empty()) return;
    if (UIManager* windows = UIManager::Instance()) windows->CloseWindow(windowName);
}

void TipsType_100::CurrentWindow(TipsTypeControl&) {
    if (UIManager* windows = UIManager::Instance()) windows->OpenWindow("UITips_TextView");
    SetWindowName("UITips_Text");
}

void TipsTypeControl::SetTipsType(TipsType kind) {
    m_TipsType = kind;
    // For kind 1 the class name is "UITips.TipsType_100"; a kind without a class leaves m_win
    // null, and GetWindow then does nothing.
    m_win = TipsTypeBase::Create("UITips." + std::string(TipsTypeName(static_cast<int>(kind))));
}

void TipsTypeControl::GetWindow(GameObject* control) {
    if (control == nullptr || m_win == nullptr) return;
    if (auto* rt = control->GetComponent<RectTransform>()) m_win->OpenTipsWindow(rt, *this);
}

}  // namespace UITips

void UITipsTriggerMgr::OnEnter(GameObject* control, int kind) {
    // Kind 0 or a kind without a name, such as 7, returns early and leaves the current tip object
    // as it was.
    if (kind == 0 || control == nullptr || UITips::TipsTypeName(kind).empty()) return;
    pTipeStateControl->SetTipsType(static_cast<UITips::TipsType>(kind));
    pTipeStateControl->GetWindow(control);
}

}  // namespace naval
