/*
 * Fades a panel by stepping colorAValue once per frame and copying it to the canvas group.
 * Enabling the panel starts the fade-in or sets full opacity at once; the fade-out runs only on
 * request, and each fade raises its event when its loop ends.
 */
#include "app/windows/AnimaColorA.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace naval {

void AnimaColorA::Awake() {
    canvasGroup = gameObject()->GetComponent<CanvasGroup>();
}

void AnimaColorA::OnEnable() {
    if (isOpenAnima) {
        ColorAnimaOpen();
    } else {
        Init_CanvasGroupAlpha(1.0f);
    }
}

void AnimaColorA::Init_CanvasGroupAlpha(float fValue) {
    colorAValue = fValue;
    if (canvasGroup != nullptr) canvasGroup->SetAlpha(fValue);
}

void AnimaColorA::ColorAnimaOpen() {
    Init_CanvasGroupAlpha(0.0f);
    if (show_ != 0) StopCoroutine(show_);
    show_ = StartCoroutine(UiShow());
}

void AnimaColorA::ColorAnimaOpen1() {
    Init_CanvasGroupAlpha(1.0f);
}

void AnimaColorA::ColorAnimaClose() {
    Init_CanvasGroupAlpha(1.0f);
    if (close_ != 0) StopCoroutine(close_);
    close_ = StartCoroutine(UiClose());
}

Coroutine AnimaColorA::UiShow() {
    // Waiting first ensures show_ has received this routine's id before the end of the routine
    // clears it.
    co_await NextFrame{};
    while (colorAValue < 1.0f) {
        // With speed 1 and frames of 0.25 s, opacity reaches 1 in four steps.
        Init_CanvasGroupAlpha(colorAValue + Time::deltaTime() * animaSpeed);
        co_await WaitForEndOfFrame{};
    }
    // Cleared before the event, so a listener can start a new fade without stopping this finishing
    // routine.
    show_ = 0;
    onOpen.Invoke();
}

Coroutine AnimaColorA::UiClose() {
    co_await NextFrame{};
    while (colorAValue > 0.0f) {
        Init_CanvasGroupAlpha(colorAValue - Time::deltaTime() * animaSpeed);
        co_await WaitForEndOfFrame{};
    }
    close_ = 0;
    onClose.Invoke();
}

void AnimaColorA::RegisterType() {
    ComponentRegistry::Instance()
        .Register<AnimaColorA>("AnimaColorA")
        .Field("isOpenAnima", &AnimaColorA::isOpenAnima)
        .Field("animaSpeed", &AnimaColorA::animaSpeed);
}

}  // namespace naval
