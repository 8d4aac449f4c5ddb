/*
 * Forwards the game's analytics calls to an installed service and does nothing with them while
 * there is none. Service, account and editor flag live in one process-wide state behind S().
 * Custom events take two steps: CollectInformation stores values by key in CustomEventKeyMgr, then
 * OnEvent builds the event's object, which gathers and sends them. Level, server and account type
 * go to the account instead, so they need an earlier OnStart.
 */
#include "foundation/MetrovaMgr.h"

#include "foundation/CustomEventKeyMgr.h"
#include "foundation/MetrovaEvents.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {
struct MetrovaState {
    // Both pointers are borrowed; nothing here deletes them.
    analytics::AnalyticsService* service = nullptr;
    analytics::AnalyticsAccount* account = nullptr;
    bool inEditor = false;
};
MetrovaState& S() {
    static MetrovaState s;
    return s;
}
}  // namespace

void MetrovaMgr::SetService(analytics::AnalyticsService* service) {
    S().service = service;
    // The account came from the previous service, so it must not outlive the switch; OnStart has
    // to run again to get a new one.
    S().account = nullptr;
}
analytics::AnalyticsService* MetrovaMgr::Service() {
    return S().service;
}
void MetrovaMgr::SetInEditor(bool inEditor) {
    S().inEditor = inEditor;
}
analytics::AnalyticsAccount* MetrovaMgr::account() {
    return S().account;
}

void MetrovaMgr::SetAccount(const std::string& appId, const std::string& channelId,
                            const std::string& accountId, int accountType) {
    // Must come first, because it obtains the account that the type is then set on.
    OnStart(appId, channelId, accountId);
    if (S().account) S().account->SetAccountType(accountType);
}

void MetrovaMgr::OnStart(const std::string& appId, const std::string& channelId,
                         const std::string& accountId) {
    Debug::Log("..........Metrova  ------OnStart...!!!!!!!!!!");
    if (S().service) {
        S().service->Start(appId, channelId);
        S().account = S().service->SetAccount(accountId);
    }
    // Collected even without a service, so that the next event listing this key can carry the id.
    // In the editor the call returns early and stores nothing.
    CollectInformation(CustomEventKeyE::Event_Key_AccountID, accountId);
}

void MetrovaMgr::SetLevel(int level) {
    if (S().account) S().account->SetLevel(level);
}

void MetrovaMgr::SetGameServer(const std::string& name) {
    if (S().account) S().account->SetGameServer(name);
}

void MetrovaMgr::OnChargeRequest(const std::string& orderId, const std::string& iapId, double currencyAmount,
                                 const std::string& currencyType, double virtualCurrencyAmount,
                                 const std::string& paymentType) {
    if (S().service)
        S().service->OnChargeRequest(orderId, iapId, currencyAmount, currencyType, virtualCurrencyAmount,
                                     paymentType);
}

void MetrovaMgr::OnChargeSuccess(const std::string& orderId) {
    if (S().service) S().service->OnChargeSuccess(orderId);
}

void MetrovaMgr::OnReward(double amount, const std::string& reason) {
    if (S().service) S().service->OnReward(amount, reason);
}

void MetrovaMgr::TaskBegin(const std::string& taskId) {
    if (S().service) S().service->OnMissionBegin(taskId);
}

void MetrovaMgr::TaskFinish(const std::string& taskId) {
    if (S().service) S().service->OnMissionCompleted(taskId);
}

void MetrovaMgr::TaskFailed(const std::string& taskId, const std::string& reason) {
    if (S().service) S().service->OnMissionFailed(taskId, reason);
}

void MetrovaMgr::BuyItem(const std::string& item, int count, double price) {
    if (S().service) S().service->OnPurchase(item, count, price);
}

void MetrovaMgr::UseItem(const std::string& item, int count) {
    if (S().service) S().service->OnUse(item, count);
}

void MetrovaMgr::CollectInformation(CustomEventKeyE key, nlohmann::ordered_json value) {
    // The editor flag stops just collection and custom events; the charge, reward, task and item
    // reports do not look at it.
    if (S().inEditor) return;
    CustomEventKeyMgr::Add(key, std::move(value));
}

void MetrovaMgr::OnEvent(CustomEventE event) {
    if (S().inEditor) return;
    std::unique_ptr<CustomEventBase> e = metrova::CreateByName("metrova." + NameOf(event));
    // Event_Null ends here, as no class is registered for it.
    if (!e) return;
    e->CollectInformationToMetrova();
}

void MetrovaMgr::Release() {
    CustomEventKeyMgr::Release();
    if (S().service) S().service->End();
    // The service itself stays installed, so a later OnStart can begin again, while account
    // reports are ignored until then.
    S().account = nullptr;
    Debug::Log("..........Metrova  ------Release...!!!!!!!!!!");
}

}  // namespace naval
