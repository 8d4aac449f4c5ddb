/*
 * Shows the network kind and the server delay. Once a second GetNetInfo picks the icon and starts
 * a ping; Update then polls through RefreshDelay until that ping is done and shows the result.
 */
#include "ui/lobby/NetworkBtn.h"

#include "lobby/net/NetworkProbe.h"
#include "lobby/net/NetworkScript.h"
#include "platform/ui/Text.h"
#include "ui/lobby/PhoneView.h"
#include "ui/lobby/WIFIView.h"

namespace naval {

NetworkBtn::NetworkBtn() : probe_(std::make_unique<TcpNetworkProbe>()) {}
// Defined here because the header only forward-declares INetworkProbe, and unique_ptr needs the
// complete type to delete it.
NetworkBtn::~NetworkBtn() = default;

void NetworkBtn::SetProbe(std::unique_ptr<INetworkProbe> probe) {
    probe_ = std::move(probe);
    // A ping still awaited belonged to the replaced probe, so the new one must not be asked for
    // its result.
    pinging_ = false;
}

void NetworkBtn::Init() {
    FunctionBtnBase::Init();
    // In the harbour; the battle's refresh on the combat clock belongs to the battle screens.
    InvokeRepeating([this] { GetNetInfo(); }, 0.0f, 1.0f, "GetNetInfo");
}

void NetworkBtn::GetNetInfo() {
    GetNetWorkType();
    GetNetworkDelay();
}

void NetworkBtn::GetNetWorkType() {
    const bool lan =
        probe_ != nullptr && probe_->Reachability() == NetworkReachability::ReachableViaLocalAreaNetwork;
    if (Wifi != nullptr) Wifi->Show(lan);
    // Anything but a local network counts as phone, including no connection and no probe, so
    // exactly one icon is asked to show.
    if (Phone != nullptr) Phone->Show(!lan);
}

void NetworkBtn::GetNetworkDelay() {
    NetworkScript* net = NetworkScript::Instance();
    if (net != nullptr && probe_ != nullptr) {
        probe_->StartPing(net->ServerIp(), net->ServerPort());
        // Only marks the ping as awaited; the old delay stays on screen until RefreshDelay has the
        // new one.
        pinging_ = true;
        return;
    }
    _delayTime = 0.0f;
    ShowDelayInfo();
}

void NetworkBtn::RefreshDelay() {
    if (!pinging_ || probe_ == nullptr || !probe_->PingDone()) return;
    // Cleared so that each finished ping is shown once and not again every frame.
    pinging_ = false;
    // A server that did not answer shows as the worst delay.
    const float ms = probe_->PingMs();
    // A negative time means no answer: -1 is shown as 460, while 35 stays 35.
    _delayTime = ms < 0.0f ? 460.0f : ms;
    ShowDelayInfo();
}

void NetworkBtn::ShowDelayInfo() {
    if (Ping != nullptr) Ping->SetText(DelayText(_delayTime));
    if (Wifi != nullptr) Wifi->SetDelay(_delayTime, Ping);
    if (Phone != nullptr) Phone->SetDelay(_delayTime, Ping);
}

}  // namespace naval
