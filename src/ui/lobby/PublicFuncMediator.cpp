/*
 * Keeps the coin counter and the version label of the function bar up to date. Three signals drive
 * it: one brings the role's coins, one holds or frees the counter, one adds to the number shown.
 * _nowCoin is the displayed number and can differ from the role's coins while the counter is held.
 */
#include "ui/lobby/PublicFuncMediator.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/lobby/ModelButtonControl.h"
#include "ui/lobby/PublicFuncView.h"
#include "ui/lobby/RechargeBtn.h"

namespace naval {

void PublicFuncMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view)(changeCoinSignal)(coinStateSignal)(coinAddSignal);
}

void PublicFuncMediator::OnRegister() {
    SetVersion();
    if (changeCoinSignal != nullptr)
        change_ = changeCoinSignal->AddListener([this](const int& coins) { ChangeCoin(coins); });
    if (coinStateSignal != nullptr)
        state_ = coinStateSignal->AddListener([this](const bool& follow) { CoinState(follow); });
    if (coinAddSignal != nullptr) add_ = coinAddSignal->AddListener([this](const int& n) { CoinAdd(n); });
}

void PublicFuncMediator::OnRemove() {
    if (changeCoinSignal != nullptr) changeCoinSignal->RemoveListener(change_);
    if (coinStateSignal != nullptr) coinStateSignal->RemoveListener(state_);
    if (coinAddSignal != nullptr) coinAddSignal->RemoveListener(add_);
}

void PublicFuncMediator::SetVersion() {
    if (view != nullptr && view->Version != nullptr) view->Version->SetText(Application::version());
}

void PublicFuncMediator::CoinState(bool follow) {
    // Does not redraw: after a release the counter catches up at the next ChangeCoin.
    _coinListener = follow ? -1 : 1;
}

void PublicFuncMediator::CoinAdd(int amount) {
    // Works while held too. From 100, adding 20 shows 120; a later ChangeCoin(150) that is
    // followed replaces the sum with 150.
    _nowCoin += amount;
    ShowCoin();
}

void PublicFuncMediator::ChangeCoin(int coins) {
    RechargeBtn* counter =
        view != nullptr && view->Gold != nullptr ? view->Gold->GetComponent<RechargeBtn>() : nullptr;
    // Without a counter nothing is stored, and the building refresh below is skipped as well.
    if (counter == nullptr) return;
    // While held, the new amount is dropped and not kept for later, yet the buildings are still
    // refreshed.
    if (_coinListener <= 0) {
        _nowCoin = coins;
        ShowCoin();
    }
    // The coins decide which buildings can be upgraded.
    if (ModelButtonControl* control = ModelButtonControl::Instance()) control->ChangeUIView();
}

void PublicFuncMediator::ShowCoin() {
    RechargeBtn* counter =
        view != nullptr && view->Gold != nullptr ? view->Gold->GetComponent<RechargeBtn>() : nullptr;
    if (counter != nullptr) counter->SetNum(_nowCoin);
}

}  // namespace naval
