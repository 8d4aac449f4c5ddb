#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace naval::analytics {

// The account the service hands back when one is set.
class AnalyticsAccount {
  public:
    virtual ~AnalyticsAccount() = default;
    virtual void SetAccountType(int type) = 0;
    virtual void SetLevel(int level) = 0;
    virtual void SetGameServer(const std::string& name) = 0;
};

// What the client needs of a game-analytics service.
class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;

    virtual void Start(const std::string& appId, const std::string& channelId) = 0;
    virtual void End() = 0;
    // The service keeps the account; the pointer stays valid until the next call or End.
    virtual AnalyticsAccount* SetAccount(const std::string& accountId) = 0;

    virtual void OnChargeRequest(const std::string& orderId, const std::string& iapId, double currencyAmount,
                                 const std::string& currencyType, double virtualCurrencyAmount,
                                 const std::string& paymentType) = 0;
    virtual void OnChargeSuccess(const std::string& orderId) = 0;
    virtual void OnReward(double virtualCurrencyAmount, const std::string& reason) = 0;

    virtual void OnMissionBegin(const std::string& missionId) = 0;
    virtual void OnMissionCompleted(const std::string& missionId) = 0;
    virtual void OnMissionFailed(const std::string& missionId, const std::string& cause) = 0;

    virtual void OnPurchase(const std::string& item, int number, double price) = 0;
    virtual void OnUse(const std::string& item, int number) = 0;

    // A custom event; parameters as a JSON object in the order they were given.
    virtual void OnEvent(const std::string& eventId, const nlohmann::ordered_json& parameters) = 0;
};

}  // namespace naval::analytics
