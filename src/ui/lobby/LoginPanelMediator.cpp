/*
 * Connects a login button to the lobby connect and reports the outcome in the status line. A press
 * runs Login, which shows "connecting" and dispatches the request; the answer comes back later
 * through the response signal to ConnectServerDone. A login reply is only written to the log.
 */
#include "ui/lobby/LoginPanelMediator.h"

#include "platform/engine/Debug.h"
#include "platform/ui/Button.h"
#include "ui/lobby/LoginPanelView.h"

namespace naval {

void LoginPanelMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view)(connectServerRequestSignal)(connectServerResponseSignal)(loginResponseSignal);
}

void LoginPanelMediator::OnRegister() {
    // Without a view nothing is listened to, so the panel stays idle.
    if (view == nullptr) return;
    view->init();
    if (view->loginButton != nullptr) click_ = view->loginButton->onClick.AddListener([this] { Login(); });
    if (connectServerResponseSignal != nullptr)
        connected_ =
            connectServerResponseSignal->AddListener([this](const bool& ok) { ConnectServerDone(ok); });
    if (loginResponseSignal != nullptr)
        login_ = loginResponseSignal->AddListener([this](const IResponseBase& r) { FulfillLoginRequest(r); });
}

void LoginPanelMediator::OnRemove() {
    // The callbacks capture this and must not outlive the mediator.
    if (view != nullptr && view->loginButton != nullptr) view->loginButton->onClick.RemoveListener(click_);
    if (connectServerResponseSignal != nullptr) connectServerResponseSignal->RemoveListener(connected_);
    if (loginResponseSignal != nullptr) loginResponseSignal->RemoveListener(login_);
}

void LoginPanelMediator::Login() {
    CallConnectServer();
    Debug::Log("Login=============");
}

void LoginPanelMediator::CallConnectServer() {
    // Set before the dispatch, so that an outcome delivered during it is not overwritten by
    // "connecting".
    if (view != nullptr) view->SetLoginText("正在连接……");
    if (connectServerRequestSignal != nullptr) connectServerRequestSignal->Dispatch();
}

void LoginPanelMediator::ConnectServerDone(bool success) {
    if (view != nullptr) view->SetLoginText(success ? "连接成功" : "连接失败");
}

void LoginPanelMediator::FulfillLoginRequest(const IResponseBase& reply) {
    const auto* res = reply.As<lobby::LoginRes>();
    // A reply of another type gives null and is ignored.
    if (res == nullptr) return;
    Debug::Log("LoginRes id:" + std::to_string(res->accountid()) +
               "  Roles:" + std::to_string(res->allroles_size()));
}

}  // namespace naval
