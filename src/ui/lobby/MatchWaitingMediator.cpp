/*
 * Sends the match request as soon as the waiting window registers, shows the accepted match with a
 * running clock, and sends the exit request when the player closes the window. The match type and
 * ship are statics, set before the window opens and kept from one window to the next. The clock
 * stands still until GetResponse stores a start time and sets _runTime; after that each Update
 * redraws it. watch_ is begun with the request and ended by the reply or the close button.
 */
#include "ui/lobby/MatchWaitingMediator.h"

#include <cmath>
#include <cstdio>

#include "app/windows/UIButtonTrigger.h"
#include "lobby/net/CommandBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "ui/lobby/ChangeShipMatch.h"
#include "ui/lobby/MatchWaitingView.h"

namespace naval {

// The id is stored even when there is no ChangeShipMatch to show it, so the next request carries
// it either way.
void MatchWaitingMediator::SetInitShip(int unitId) {
    ShipId = unitId;
    if (ChangeShipMatch* ships = ChangeShipMatch::Instance()) ships->ShowShip(unitId);
}

void MatchWaitingMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view)(qiuckMatchRequestSignal)(qiuckMatchResponseSignal)(exitMatchRequestSignal)(showMatchNumberSignal)(matchOffSignal)(lobbyErrorSignal);
}

void MatchWaitingMediator::OnRegister() {
    if (view != nullptr) view->init();
    if (showMatchNumberSignal != nullptr)
        number_ = showMatchNumberSignal->AddListener([this](const IResponseBase& r) { GetNumInfo(r); });
    if (qiuckMatchResponseSignal != nullptr)
        response_ = qiuckMatchResponseSignal->AddListener([this](const IResponseBase& r) { GetResponse(r); });
    // A failed request is told; the player leaves with the close button (no other size is tried).
    watch_.Attach(this, lobbyErrorSignal);
    if (view != nullptr && view->CloseBtn != nullptr)
        UIButtonTrigger::Get(view->CloseBtn)->onClick = [this](GameObject*) { OnClose(); };
    // Comes last, so that the reply listeners and the watch are in place before an answer can
    // arrive.
    RequestMatch();
}

void MatchWaitingMediator::OnRemove() {
    if (showMatchNumberSignal != nullptr) showMatchNumberSignal->RemoveListener(number_);
    if (qiuckMatchResponseSignal != nullptr) qiuckMatchResponseSignal->RemoveListener(response_);
    watch_.Detach();
    if (view != nullptr && view->CloseBtn != nullptr) UIButtonTrigger::Get(view->CloseBtn)->onClick = nullptr;
}

void MatchWaitingMediator::RequestMatch() {
    if (qiuckMatchRequestSignal == nullptr) return;
    lobby::QiuckMatchReq req;
    req.set_roomtype(MatchType);
    req.set_shipid(ShipId);
    // Begun ahead of the dispatch, so the watch knows the message id even if an error comes back
    // while sending.
    watch_.Begin(CommandBuilder::MessageId(req));
    qiuckMatchRequestSignal->Dispatch(IRequestBase(req));
}

void MatchWaitingMediator::GetResponse(const IResponseBase& reply) {
    const auto* res = reply.As<lobby::QiuckMatchRes>();
    if (res == nullptr) return;
    watch_.End();
    if (view != nullptr && view->Go != nullptr && !view->Go->activeSelf()) view->Go->SetActive(true);
    const std::string n = std::to_string(res->teamnum());
    if (view != nullptr && view->MatchNum != nullptr) view->MatchNum->SetText("匹配:" + n + "V" + n);
    // Another accepted reply would set the start anew and put the clock back to zero.
    _startTime = Time::realtimeSinceStartup();
    _runTime = true;
}

// The pushed number is not displayed; the push just replaces the size text, such as 匹配:3V3.
void MatchWaitingMediator::GetNumInfo(const IResponseBase& push) {
    if (push.As<lobby::MatchRoomNumberRes>() == nullptr) return;
    if (view != nullptr && view->MatchNum != nullptr) view->MatchNum->SetText("匹配中…");
}

void MatchWaitingMediator::UpdateTime() {
    if (!_runTime) return;
    // Measured from the start each time instead of adding up frame times, so slow or skipped
    // frames do not make the clock lag.
    _waitTime = Time::realtimeSinceStartup() - _startTime;
    if (view != nullptr && view->WaitTime != nullptr) view->WaitTime->SetText(ToTime(_waitTime));
}

std::string MatchWaitingMediator::ToTime(double seconds) {
    // Rounds down, and anything not above zero becomes 0. 187.9 becomes 187, which splits into 3
    // minutes and 7 seconds, "03:07".
    const long long t = seconds > 0.0 ? static_cast<long long>(std::floor(seconds)) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", t / 60, t % 60);
    return text;
}

// The exit request goes out whether or not the match request was ever accepted.
void MatchWaitingMediator::OnClose() {
    watch_.End();
    if (exitMatchRequestSignal != nullptr)
        exitMatchRequestSignal->Dispatch(IRequestBase(lobby::ExitMatchReq()));
    // Makes the match window clear its toggles through MatchMediator::SetOff.
    if (matchOffSignal != nullptr) matchOffSignal->Dispatch();
    if (view != nullptr) view->CloseWindow();
}

}  // namespace naval
