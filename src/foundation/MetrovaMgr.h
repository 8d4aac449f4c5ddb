#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "foundation/CustomEventE.h"

namespace naval {

namespace analytics {
class AnalyticsAccount;
class AnalyticsService;
}  // namespace analytics

// The client's one door to the analytics service.
class MetrovaMgr {
  public:
    // Installed at start-up; without one nothing is sent.
    static void SetService(analytics::AnalyticsService* service);
    static analytics::AnalyticsService* Service();
    // Inside an editor custom events and collection do nothing (this client has
    // none; tests flip it).
    static void SetInEditor(bool inEditor);

    static void SetAccount(const std::string& appId, const std::string& channelId,
                           const std::string& accountId, int accountType);
    static void OnStart(const std::string& appId, const std::string& channelId, const std::string& accountId);
    static void SetLevel(int level);
    static void SetGameServer(const std::string& name);
    static void OnChargeRequest(const std::string& orderId, const std::string& iapId, double currencyAmount,
                                const std::string& currencyType, double virtualCurrencyAmount,
                                const std::string& paymentType);
    static void OnChargeSuccess(const std::string& orderId);
    static void OnReward(double amount, const std::string& reason);
    static void TaskBegin(const std::string& taskId);
    static void TaskFinish(const std::string& taskId);
    static void TaskFailed(const std::string& taskId, const std::string& reason);
    static void BuyItem(const std::string& item, int count, double price);
    static void UseItem(const std::string& item, int count);
    static void CollectInformation(CustomEventKeyE key, nlohmann::ordered_json value);
    static void OnEvent(CustomEventE event);
    static void Logic() {}
    static void Release();

    static analytics::AnalyticsAccount* account();
};

}  // namespace naval
