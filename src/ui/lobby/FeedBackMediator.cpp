/*
 * Wires the feedback window's buttons to sending or closing when the mediator is registered, and
 * unwires them on removal. A send turns the typed text into a request, dispatches it on the
 * injected signal and closes the window without waiting for an answer. Registration and removal
 * also switch the ModelButtonControl check off and on.
 */
#include "ui/lobby/FeedBackMediator.h"

#include "app/windows/UIButtonTrigger.h"
#include "platform/engine/Debug.h"
#include "platform/ui/InputField.h"
#include "ui/lobby/FeedBackView.h"
#include "ui/lobby/ModelButtonControl.h"

namespace naval {

void FeedBackMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view)(feedbackRequestSignal);
}

void FeedBackMediator::OnRegister() {
    ModelButtonControl::ToggleCheckIfPresent(false, 2);
    if (view == nullptr) return;
    if (view->SendBtn != nullptr)
        UIButtonTrigger::Get(view->SendBtn)->onClick = [this](GameObject*) { OnSend(); };
    for (GameObject* go : {view->CloseBtn, view->Mask})
        if (go != nullptr) UIButtonTrigger::Get(go)->onClick = [this](GameObject*) { OnClose(); };
}

void FeedBackMediator::OnRemove() {
    // The handlers capture this, so they are cleared here before the mediator can go away.
    if (view != nullptr)
        for (GameObject* go : {view->SendBtn, view->CloseBtn, view->Mask})
            if (go != nullptr) UIButtonTrigger::Get(go)->onClick = nullptr;
    Debug::Log("FeedBackMediator  OnRemove   ModelButtonControl  ToggleCheck  true");
    ModelButtonControl::ToggleCheckIfPresent(true, 6);
}

void FeedBackMediator::OnSend() {
    if (view == nullptr) return;
    if (view->Input != nullptr) {
        const std::string text = view->Input->text();
        // Empty text sends nothing, yet the window still closes below.
        if (!text.empty() && feedbackRequestSignal != nullptr) {
            lobby::FeedbackReq req;
            req.set_content(text);
            feedbackRequestSignal->Dispatch(IRequestBase(req));
        }
        view->Input->SetText("");
    }
    view->CloseWindow();
}

void FeedBackMediator::OnClose() {
    if (view != nullptr) view->CloseWindow();
}

}  // namespace naval
