/*
 * Runs the lost-connection box: one button asks for a new connect through a signal, the other
 * quits the application. The handlers are added in OnRegister and taken off in OnRemove by the ids
 * kept in between.
 */
#include "ui/lobby/NetLossboxMediator.h"

#include "app/windows/UIManager.h"
#include "platform/engine/Application.h"
#include "platform/ui/Button.h"
#include "ui/lobby/NetLossboxView.h"

namespace naval {

void NetLossboxMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view)(connectServerRequestSignal);
}

void NetLossboxMediator::OnRegister() {
    if (view == nullptr) return;
    view->init();
    // The id is kept because OnRemove can take the listener off only by it.
    if (view->ReTryButton != nullptr)
        retry_ = view->ReTryButton->onClick.AddListener([this] { CallConnectServer(); });
    if (view->ExitButton != nullptr) exit_ = view->ExitButton->onClick.AddListener([this] { ExitGame(); });
}

void NetLossboxMediator::OnRemove() {
    if (view == nullptr) return;
    if (view->ReTryButton != nullptr) view->ReTryButton->onClick.RemoveListener(retry_);
    if (view->ExitButton != nullptr) view->ExitButton->onClick.RemoveListener(exit_);
}

void NetLossboxMediator::CallConnectServer() {
    // Dispatched before the box is closed. In the older lobby window this signal leads to
    // SetLoginUIState(0), which closes an open box itself.
    if (connectServerRequestSignal != nullptr) connectServerRequestSignal->Dispatch();
    // The connect request's listeners may have closed the box already.
    UIManager* windows = UIManager::Instance();
    // For that reason the window is looked up again by its instance name, and closed here only if
    // it is still loaded.
    if (view != nullptr && windows != nullptr && windows->IsLoad(view->InstanceName)) view->CloseWindow();
}

void NetLossboxMediator::ExitGame() {
    Application::Quit();
}

}  // namespace naval
