/*
 * Runs the match window: registration hides the islands window and turns the building menu's check
 * off, and each mode button stores a match type and opens the waiting window, which sends the
 * request itself. The return button closes the window and opens the islands again, while removal
 * turns the check back on and unhooks the buttons and the signal.
 */
#include "ui/lobby/MatchMediator.h"

#include "app/windows/UIButtonTrigger.h"
#include "app/windows/UIManager.h"
#include "platform/engine/Debug.h"
#include "platform/ui/ToggleGroup.h"
#include "ui/lobby/MainIslandsView.h"
#include "ui/lobby/MatchView.h"
#include "ui/lobby/MatchWaitingMediator.h"
#include "ui/lobby/MatchWaitingView.h"
#include "ui/lobby/ModelButtonControl.h"

namespace naval {

namespace {

// An empty fn clears the handler, which lets OnRemove pass nullptr through the same helper.
void Bind(GameObject* go, std::function<void()> fn) {
    if (go == nullptr) return;
    if (fn)
        UIButtonTrigger::Get(go)->onClick = [fn = std::move(fn)](GameObject*) { fn(); };
    else
        UIButtonTrigger::Get(go)->onClick = nullptr;
}

}  // namespace

void MatchMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view)(matchOffSignal);
}

void MatchMediator::OnRegister() {
    ModelButtonControl::ToggleCheckIfPresent(false, 3);
    UIManager* windows = UIManager::Instance();
    if (windows != nullptr && windows->IsOpen<MainIslandsView>()) windows->HideWindow<MainIslandsView>();
    if (view != nullptr) {
        Bind(view->ReturnBtn, [this] { OnReturn(); });
        Bind(view->Mode1V1Btn, [this] { On1V1(); });
        Bind(view->Mode3V3Btn, [this] { On3V3(); });
        Bind(view->Mode5V5Btn, [this] { On5V5(); });
        // Classic has no type of its own and queues as 5V5.
        Bind(view->ModeClassicBtn, [this] { On5V5(); });
    }
    if (matchOffSignal != nullptr) off_ = matchOffSignal->AddListener([this] { SetOff(); });
}

void MatchMediator::OnRemove() {
    if (ModelButtonControl::Instance() != nullptr) {
        Debug::Log("MatchMediator  OnRemove   ModelButtonControl  ToggleCheck  true");
        ModelButtonControl::ToggleCheckIfPresent(true, 7);
    }
    if (view != nullptr)
        for (GameObject* go :
             {view->ReturnBtn, view->Mode1V1Btn, view->Mode3V3Btn, view->Mode5V5Btn, view->ModeClassicBtn})
            Bind(go, nullptr);
    if (matchOffSignal != nullptr) matchOffSignal->RemoveListener(off_);
}

void MatchMediator::OnReturn() {
    if (view != nullptr) view->CloseWindow();
    if (UIManager* windows = UIManager::Instance()) windows->OpenWindow<MainIslandsView>();
}

void MatchMediator::Queue(int matchType) {
    // Must come before the window opens, since the waiting mediator reads the type when it
    // registers and sends its request at once.
    MatchWaitingMediator::SetMatchType(matchType);
    if (UIManager* windows = UIManager::Instance()) windows->OpenWindow<MatchWaitingView>();
}

// Answers the signal sent when the waiting window is closed, so that no mode stays marked as
// chosen.
void MatchMediator::SetOff() {
    if (view != nullptr && view->Toggle != nullptr) view->Toggle->SetAllTogglesOff();
}

}  // namespace naval
