/*
 * Shows a short label beside the pointer while it rests on a known button. Each Update raycasts at
 * the mouse, maps the hit object to a button name and then to a tip, and calls Show or Hide with
 * the result. Show moves this object to the top window layer, builds the tip on first use and
 * reuses it afterwards, so tip_ and text_ are set together and tip_ alone tells whether they
 * exist.
 */
#include "app/windows/ButtonTips.h"

#include <string>

#include "app/windows/UIManager.h"
#include "app/windows/WindowsLayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"

namespace naval {

namespace {

// The tip sits this far below and right of the pointer, in the canvas's units.
constexpr float kOffsetX = 24.0f;
// Negative because y grows upwards in the canvas.
constexpr float kOffsetY = -36.0f;

}  // namespace

// Keys are the scene objects' names and must match exactly; renaming a button object silently
// removes its tip.
const std::vector<std::pair<std::string_view, std::string_view>>& ButtonTips::Names() {
    static const std::vector<std::pair<std::string_view, std::string_view>> names = {
        // The battle's top right and top left.
        {"SetButton", "设置"},
        {"ChatButton", "聊天"},
        {"HeroMasgeButton", "战舰信息"},
        {"AttackButton", "进攻信号"},
        {"RetreatButton", "撤退信号"},
        {"CollectionButton", "集合信号"},
        {"Prompting", "提示"},
        {"GoldImage", "商店"},
        {"SizeImage", "小地图大小"},
        // A skill button's level-up.
        {"AddBtn", "技能升级"},
        // The harbour's top bar.
        {"Network", "网络"},
        {"Battery", "电量"},
        {"Gold", "金币"},
        {"MailBox", "邮件"},
        {"Option", "设置"},
        {"Replays", "录像"},
    };
    return names;
}

std::string_view ButtonTips::TipOf(GameObject* go) {
    // The raycast may hit a child such as a label, so the name is taken from the object that
    // handles the click.
    GameObject* button = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);
    if (button == nullptr) return {};
    for (const auto& [object, name] : Names())
        if (button->name() == object) return name;
    return {};
}

std::string_view ButtonTips::Shown() const {
    // Tests the whole hierarchy, so a tip under an inactive parent counts as not shown.
    return tip_ != nullptr && tip_->activeInHierarchy() ? std::string_view(text_->text()) : std::string_view();
}

void ButtonTips::Update() {
    if (Engine::FramesUnseen()) {
        QuietWhileUnseen();
        return;
    }
    EventSystem* events = EventSystem::current();
    // Without a mouse (a headless client) nothing is hovered: no layout, no raycast.
    if (events == nullptr || !Input::mousePresent() || Input::GetMouseButton(0)) return Hide();
    const Vector3 mouse = Input::mousePosition();
    const std::string_view name = TipOf(events->RaycastTop({mouse.x, mouse.y}));
    if (name.empty()) return Hide();
    Show(name);
}

void ButtonTips::Show(std::string_view name) {
    UIManager* windows = UIManager::Instance();
    // Over every window: this object goes last under the last drawn layer, the tip inside it (so
    // the tip lives and dies with this object).
    Transform* top = nullptr;
    // Walks the layers from last drawn to first and stops at the first one that exists; without a
    // window manager top stays null and the tip is hidden.
    for (auto it = kAllWindowsLayers.rbegin(); top == nullptr && windows != nullptr && it != kAllWindowsLayers.rend();
         ++it)
        top = windows->LayerRoot(*it);
    auto* area = gameObject()->GetComponent<RectTransform>();
    if (top == nullptr || area == nullptr) return Hide();
    // Runs only when the layer changed, for example after a new scene's window manager. Stretched
    // anchors with zero size make this area equal to the layer's.
    if (transform()->parent() != top) {
        transform()->SetParent(top, false);
        area->SetAnchorMin({0.0f, 0.0f});
        area->SetAnchorMax({1.0f, 1.0f});
        area->SetSizeDelta({0.0f, 0.0f});
        area->SetAnchoredPosition({0.0f, 0.0f});
    }
    // Repeated on each call, because a window opened since then may have become the last sibling.
    transform()->SetAsLastSibling();
    if (tip_ == nullptr) {
        tip_ = GameObject::Create("ButtonTip");
        tip_->transform()->SetParent(transform(), false);
        auto* rt = tip_->AddComponent<RectTransform>();
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        // The pivot is the top left corner, so the offset position places that corner and the tip
        // extends right and down from it.
        rt->SetPivot({0.0f, 1.0f});
        rt->SetSizeDelta({220.0f, 48.0f});
        auto* back = tip_->AddComponent<Image>();
        back->SetColor({0.05f, 0.07f, 0.12f, 0.9f});
        // Neither the background nor the label may catch the raycast, or the tip could hide the
        // button beneath it and flicker.
        back->SetRaycastTarget(false);
        GameObject* label = GameObject::Create("Text");
        label->transform()->SetParent(tip_->transform(), false);
        auto* lrt = label->AddComponent<RectTransform>();
        lrt->SetAnchorMin({0.0f, 0.0f});
        lrt->SetAnchorMax({1.0f, 1.0f});
        lrt->SetSizeDelta({0.0f, 0.0f});
        text_ = label->AddComponent<Text>();
        text_->SetFontSize(28);
        text_->SetAlignment(TextAnchor::MiddleCenter);
        text_->SetColor({1.0f, 0.92f, 0.7f, 1.0f});
        text_->SetRaycastTarget(false);
    }
    // The pointer usually stays on one button for many frames, so the text is set only when it
    // differs.
    if (text_->text() != name) text_->SetText(std::string(name));
    const Vector3 mouse = Input::mousePosition();
    Vector2 at;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(area, {mouse.x, mouse.y}, nullptr, at))
        tip_->GetComponent<RectTransform>()->SetAnchoredPosition({at.x + kOffsetX, at.y + kOffsetY});
    // Activated last, so the tip never appears with its old text or place.
    tip_->SetActive(true);
}

void ButtonTips::Hide() {
    // Update calls this on every frame without a hovered button, so an inactive tip is left alone.
    if (tip_ != nullptr && tip_->activeSelf()) tip_->SetActive(false);
}

}  // namespace naval
