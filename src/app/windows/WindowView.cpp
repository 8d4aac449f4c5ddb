/*
 * Plays a window's opening and closing in the style held by windeowStyle, and lets the window ask
 * the manager to close it. StartShowWindow hands over to one Show method per style, each of which
 * switches the game object on or off and, when it animates, leaves the running tween in tweener.
 * Awake must run before a sliding style opens, because it records the StartPoint the slide ends
 * at.
 */
#include "app/windows/WindowView.h"

#include "app/windows/CanvasCross.h"
#include "app/windows/UIManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace naval {

void WindowView::Awake() {
    UIView::Awake();
    StartPoint = transform()->position();
}

// Either singleton may be gone by now, so each is checked before it is told to drop its reference
// to this view. The base teardown runs last.
void WindowView::OnDestroy() {
    if (UIManager* m = UIManager::Instance()) m->ForgetView(this);
    if (CanvasCross* c = CanvasCross::Instance()) c->ForgetView(this);
    UIView::OnDestroy();
}

void WindowView::CloseWindow() {
    if (UIManager* m = UIManager::Instance()) {
        m->CloseWindow(InstanceName);
    } else {
        Debug::LogWarning("找不到窗口: " + InstanceName);
    }
}

void WindowView::StartShowWindow(bool open) {
    switch (windeowStyle) {
        case WindeowStyle::WindeowStyle_Normal:
            ShowNormal(open);
            break;
        case WindeowStyle::WindeowStyle_CenterToBig:
            ShowCenterToBig(open);
            break;
        case WindeowStyle::WindeowStyle_FromTop:
            ShowFromDir(0, open);
            break;
        case WindeowStyle::WindeowStyle_FromDown:
            ShowFromDir(1, open);
            break;
        case WindeowStyle::WindeowStyle_FromLeft:
            ShowFromDir(2, open);
            break;
        case WindeowStyle::WindeowStyle_FromRight:
            ShowFromDir(3, open);
            break;
        case WindeowStyle::WindeowStyle_Dissolve:
            ShowDissolve(open);
            break;
        case WindeowStyle::WindeowStyle_FromTopAndDissolve:
            // Slide and fade run side by side over the same Styletime; tweener ends up holding the
            // fade, which starts second.
            ShowFromDir(0, open);
            ShowDissolve(open);
            break;
    }
}

void WindowView::ShowNormal(bool open) {
    gameObject()->SetActive(open);
}

void WindowView::ShowCenterToBig(bool open) {
    if (open) {
        gameObject()->SetActive(true);
        // Resetting the scale first makes a reopened window grow from nothing, even when an
        // earlier animation stopped halfway.
        transform()->SetLocalScale(Vector3::zero());
        tweener = Tweens::Scale(transform(), 1.0f, Styletime);
    } else {
        transform()->SetLocalScale(Vector3::one());
        tweener = Tweens::Scale(transform(), 0.0f, Styletime);
        gameObject()->SetActive(false);
    }
}

void WindowView::ShowDissolve(bool open) {
    CanvasGroup* group = gameObject()->GetComponent<CanvasGroup>();
    // The group is added on first use, so a window's template need not carry one to dissolve.
    if (group == nullptr) group = gameObject()->AddComponent<CanvasGroup>();
    if (open) {
        gameObject()->SetActive(true);
        group->SetAlpha(0.0f);
        tweener = UiTweens::Fade(group, 1.0f, Styletime);
    } else {
        group->SetAlpha(1.0f);
        tweener = UiTweens::Fade(group, 0.0f, Styletime);
        gameObject()->SetActive(false);
    }
}

void WindowView::ShowFromDir(int direction, bool open) {
    if (!open) {
        gameObject()->SetActive(false);
        return;
    }
    // Stays zero for a direction outside 0 to 3, which opens the window in place.
    Vector3 offset{};
    switch (direction) {
        case 0:
            offset = {0.0f, 1100.0f, 0.0f};
            break;
        case 1:
            offset = {0.0f, -1100.0f, 0.0f};
            break;
        case 2:
            offset = {-1500.0f, 0.0f, 0.0f};
            break;
        case 3:
            offset = {1500.0f, 0.0f, 0.0f};
            break;
        default:
            break;
    }
    gameObject()->SetActive(true);
    // With StartPoint (960, 540, 0) and direction 2 the window starts at (-540, 540, 0) and slides
    // right to StartPoint.
    transform()->SetPosition(StartPoint + offset);
    tweener = Tweens::Move(transform(), StartPoint, Styletime);
}

}  // namespace naval
