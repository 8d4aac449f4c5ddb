/*
 * Shows one notice and then fades it through a coroutine. ShowMessage resets the alpha and starts
 * Fade, which calls HideMessage until that clears fade_ and hands the item back to the manager. A
 * nonzero fade_ therefore means that a fade is pending or running.
 */
#include "app/windows/ShowMessageItem.h"

#include "app/windows/ShowMessageManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"

namespace naval {

void ShowMessageItem::ShowMessage(const std::string& text) {
    if (MessageText != nullptr) {
        Color c = MessageText->color();
        c.a = 1.0f;
        MessageText->SetColor(c);
        MessageText->SetText(text);
    }
    Avalue = 1.0f;
    // A fade left running would step the same item alongside the new one and end it early.
    if (fade_ != 0) StopCoroutine(fade_);
    fade_ = StartCoroutine(Fade());
}

Coroutine ShowMessageItem::Fade() {
    co_await WaitForSecondsRealtime{2.0f};
    while (fade_ != 0) {
        HideMessage();
        if (fade_ == 0) break;
        co_await WaitForSecondsRealtime{0.1f};
    }
}

void ShowMessageItem::HideMessage() {
    // Tested before the subtraction, so the item goes back one step after its alpha drops below
    // zero.
    if (Avalue < 0.0f) {
        fade_ = 0;
        if (ShowMessageManager* m = ShowMessageManager::Instance()) m->RecoveryItem(this);
        return;
    }
    Avalue -= 3.0f * Time::deltaTime();
    Transform* t = MessageText ? MessageText->transform() : transform();
    // The rise slows as the alpha falls: with a 0.02 s frame the first step leaves alpha 0.94 and
    // lifts by 9.4.
    t->SetLocalPosition({0.0f, t->localPosition().y + Avalue * 10.0f, 0.0f});
    if (MessageText != nullptr) {
        Color c = MessageText->color();
        c.a = Avalue;
        MessageText->SetColor(c);
    }
}

void ShowMessageItem::RegisterType() {
    ComponentRegistry::Instance()
        .Register<ShowMessageItem>("ShowMessageItem")
        .Field("MessageText", &ShowMessageItem::MessageText);
}

}  // namespace naval
