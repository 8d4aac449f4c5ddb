/*
 * Drives the harbour's connection display from two signals. A connect request leads through
 * ConnectServer to the Login state with its spinner, and the response ends in ConnectServerDone,
 * which either clears the display or enters LoginLoss with the lost-connection box. That box and
 * the network gate of the building menu are switched together. The spinner is a repeating call
 * under kSpinKey, stopped on either outcome and on removal.
 */
#include "ui/lobby/MainIslandsConnectMediator.h"

#include "app/windows/UIManager.h"
#include "lobby/commands/OtherCommands.h"
#include "lobby/net/NetworkScript.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "ui/lobby/LoginWindowView.h"
#include "ui/lobby/MainIslandsConnectView.h"
#include "ui/lobby/MatchWaitingView.h"
#include "ui/lobby/ModelButtonControl.h"
#include "ui/lobby/NetLossboxView.h"
#include "ui/lobby/NoticeView.h"

namespace naval {

void MainIslandsConnectMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view)(connectServerRequestSignal)(connectServerResponseSignal);
}

void MainIslandsConnectMediator::OnRegister() {
    if (UIManager* windows = UIManager::Instance()) windows->OpenWindow<LoginWindowView>();
    // Both listeners must be in place before CallConnectServer below: its dispatch is what brings
    // up the spinner through ConnectServer.
    if (connectServerRequestSignal != nullptr)
        request_ = connectServerRequestSignal->AddListener([this] { ConnectServer(); });
    if (connectServerResponseSignal != nullptr)
        response_ =
            connectServerResponseSignal->AddListener([this](const bool& ok) { ConnectServerDone(ok); });
    CallConnectServer();
}

void MainIslandsConnectMediator::OnRemove() {
    if (connectServerRequestSignal != nullptr) connectServerRequestSignal->RemoveListener(request_);
    if (connectServerResponseSignal != nullptr) connectServerResponseSignal->RemoveListener(response_);
    // The repeating call captures this, so it ends with the mediator.
    StopSpinner();
}

void MainIslandsConnectMediator::CallConnectServer() {
    NetworkScript* net = NetworkScript::Instance();
    // No network object counts as a closed socket. With an open one no request goes out, and the
    // display is just cleared.
    if (net == nullptr || !net->IsClientSocketOpen()) {
        if (connectServerRequestSignal != nullptr) connectServerRequestSignal->Dispatch();
        return;
    }
    StopSpinner();
    ShowLoading(false);
}

void MainIslandsConnectMediator::ConnectServer() {
    // Runs for a request from elsewhere too, such as a retry from the box.
    SetLoginUIState(LoginUIState::Login);
}

void MainIslandsConnectMediator::SetLoginUIState(LoginUIState state) {
    UIManager* windows = UIManager::Instance();
    switch (state) {
        case LoginUIState::Login:
            Debug::Log("state : Login");
            ShowLoading(true);
            // A new attempt takes the box away and opens the gate that LoginLoss closed.
            if (windows != nullptr && windows->IsOpen<NetLossboxView>()) {
                windows->CloseWindow<NetLossboxView>();
                ModelButtonControl::ToggleNetWorkIfPresent(true);
            }
            // Stopped first, so that repeated requests leave one spinner call running rather than
            // several.
            StopSpinner();
            InvokeRepeating([this] { LoadingAni(); }, 0.0f, 0.1f, kSpinKey);
            return;
        case LoginUIState::LoginLoss:
            Debug::Log("state : LoginLoss");
            StopSpinner();
            ShowLoading(false);
            ModelButtonControl::ToggleNetWorkIfPresent(false);
            if (windows != nullptr) windows->OpenWindow<NetLossboxView>();
            return;
    }
    // Only a cast can get here; nothing changes.
    Debug::LogError("SetLoginUIState: state " + std::to_string(static_cast<int>(state)) + " is out of range");
}

void MainIslandsConnectMediator::LoadingAni() {
    // Forty degrees every 0.1 s makes a full turn in 0.9 s; the negative sign sets the direction.
    z -= 40.0f;
    if (view != nullptr && view->LoadingTip != nullptr)
        view->LoadingTip->transform()->SetRotation(Quaternion::Euler(0.0f, 0.0f, z));
}

void MainIslandsConnectMediator::ConnectServerDone(bool success) {
    if (!success) {
        SetLoginUIState(LoginUIState::LoginLoss);
        return;
    }
    StopSpinner();
    ShowLoading(false);
    UIManager* windows = UIManager::Instance();
    if (windows == nullptr) return;
    // Repeats the clean-up of the Login state, for a success that arrives with the box still open.
    if (windows->IsOpen<NetLossboxView>()) {
        windows->CloseWindow<NetLossboxView>();
        ModelButtonControl::ToggleNetWorkIfPresent(true);
    }
    // A wait for a match does not carry on across a new connect.
    if (windows->IsOpen<MatchWaitingView>()) windows->CloseWindow<MatchWaitingView>();
    // Opens the notice until a system statement has been received; the flag is static, so it holds
    // across scene changes.
    if (!SystemStatementResponseCommand::isGotSystemStatement) windows->OpenWindow<NoticeView>();
}

void MainIslandsConnectMediator::StopSpinner() {
    CancelInvoke(kSpinKey);
}

void MainIslandsConnectMediator::ShowLoading(bool show) {
    if (view != nullptr && view->LoadingObj != nullptr) view->LoadingObj->SetActive(show);
}

}  // namespace naval
