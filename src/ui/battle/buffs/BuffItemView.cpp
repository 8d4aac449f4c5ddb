/*
 * Draws one buff icon and counts its time upward between SetCd calls. SetCd stores the elapsed and
 * total time; each fixed step adds to the elapsed part and fills the mask, and on reaching the
 * total it asks the panel given through Init to remove the buff by Id. Presses and releases of the
 * description button go to that same panel, which handles the tip.
 */
#include "ui/battle/buffs/BuffItemView.h"

#include "app/windows/UIButtonTrigger.h"
#include "app/windows/UIManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/battle/buffs/IRightDownPanel.h"

namespace naval {

void BuffItemView::RegisterType() {
    ComponentRegistry::Instance()
        .Register<BuffItemView>("BuffItemView")
        .Field("Obj", &BuffItemView::Obj)
        .Field("BgImg", &BuffItemView::BgImg)
        .Field("TypeImg", &BuffItemView::TypeImg)
        .Field("IconImg", &BuffItemView::IconImg)
        .Field("MaskImg", &BuffItemView::MaskImg)
        .Field("NumText", &BuffItemView::NumText)
        .Field("DescPos", &BuffItemView::DescPos)
        .Field("DescBtn", &BuffItemView::DescBtn);
}

void BuffItemView::Start() {
    if (DescBtn == nullptr) return;
    UIButtonTrigger* t = UIButtonTrigger::Get(DescBtn->gameObject());
    t->onDown = [this](GameObject* go) { OnDown(go); };
    t->onUp = [this](GameObject* go) { OnUp(go); };
}

void BuffItemView::OnDestroy() {
    UIView::OnDestroy();
    // The handlers set in Start hold a raw pointer to this view, so they are cleared in case the
    // button's object outlives it. The button may also have been destroyed first, hence the check.
    if (DescBtn == nullptr || DescBtn->gameObject()->IsDestroyed()) return;
    if (auto* t = DescBtn->gameObject()->GetComponent<UIButtonTrigger>()) {
        t->onDown = nullptr;
        t->onUp = nullptr;
    }
}

void BuffItemView::View(bool show) {
    if (Obj != nullptr) Obj->SetActive(show);
}

void BuffItemView::SetIcon(const std::string& icon) {
    _icon = icon;
    if (IconImg != nullptr) IconImg->SetSprite(UIManager::loadSprite(icon, "Buff"));
}

void BuffItemView::SetBuffType(int32_t type) {
    if (TypeImg != nullptr) TypeImg->SetSprite(UIManager::loadSprite("Type_" + std::to_string(type), "Buff"));
}

void BuffItemView::SetNum(int32_t num) {
    _num = num;
    // A single stack shows no number: 1 gives an empty text, 3 gives "3".
    if (NumText != nullptr) NumText->SetText(num < 2 ? std::string() : std::to_string(num));
}

void BuffItemView::SetCd(float cur, float max) {
    // A total of zero or less means no countdown, and FixedUpdate then holds the mask full. This
    // flag also keeps its division by _maxTime away from zero.
    _showCd = max > 0.0f;
    _curTime = cur;
    _maxTime = max;
    // An elapsed 3 of 12 fills a quarter at once; with cur at 0 the mask waits for the next fixed
    // step.
    if (cur > 0.0f && MaskImg != nullptr) MaskImg->SetFillAmount(max > 0.0f ? cur / max : 0.0f);
}

void BuffItemView::FixedUpdate() {
    if (!_showCd) {
        if (MaskImg != nullptr) MaskImg->SetFillAmount(1.0f);
        return;
    }
    _curTime += Time::fixedDeltaTime();
    if (MaskImg != nullptr) MaskImg->SetFillAmount(_curTime / _maxTime);
    if (_curTime >= _maxTime) {
        // Dropped before the panel is called, so one SetCd reports its expiry only once.
        _showCd = false;
        // The icon goes back to its pool here; nothing of it is touched after.
        if (_rd != nullptr) _rd->RemoveBuff(Id);
    }
}

void BuffItemView::OnDown(GameObject*) {
    if (_rd != nullptr) _rd->WaitShowDesc(Id, DescType::Buff);
}

void BuffItemView::OnUp(GameObject*) {
    if (_rd != nullptr) _rd->HiedDesc();
}

}  // namespace naval
