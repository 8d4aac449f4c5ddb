#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/analytics/AnalyticsService.h"

namespace naval::analytics {

// The analytics service of this client: every call is appended as one JSON
// object per line to a file, {"seq":n,"time":"<UTC ISO time>","op":...,...},
// and flushed at once, so a crash loses nothing already reported.
class RecordingAnalytics final : public AnalyticsService {
  public:
    // Opens (appending) the file; an error line and no file when it cannot.
    explicit RecordingAnalytics(std::filesystem::path file);
    ~RecordingAnalytics() override;
    RecordingAnalytics(const RecordingAnalytics&) = delete;
    RecordingAnalytics& operator=(const RecordingAnalytics&) = delete;

    const std::filesystem::path& file() const { return file_; }
    bool isOpen() const { return out_ != nullptr; }
    // Replaces the wall clock of the "time" field (tests).
    void SetTimeSource(std::function<std::string()> now) { now_ = std::move(now); }

    void Start(const std::string& appId, const std::string& channelId) override;
    void End() override;
    AnalyticsAccount* SetAccount(const std::string& accountId) override;
    void OnChargeRequest(const std::string& orderId, const std::string& iapId, double currencyAmount,
                         const std::string& currencyType, double virtualCurrencyAmount,
                         const std::string& paymentType) override;
    void OnChargeSuccess(const std::string& orderId) override;
    void OnReward(double virtualCurrencyAmount, const std::string& reason) override;
    void OnMissionBegin(const std::string& missionId) override;
    void OnMissionCompleted(const std::string& missionId) override;
    void OnMissionFailed(const std::string& missionId, const std::string& cause) override;
    void OnPurchase(const std::string& item, int number, double price) override;
    void OnUse(const std::string& item, int number) override;
    void OnEvent(const std::string& eventId, const nlohmann::ordered_json& parameters) override;

    // Writes one record; "seq" and "time" are put first.
    void Record(const std::string& op, nlohmann::ordered_json fields);

  private:
    class Account;

    std::filesystem::path file_;
    std::FILE* out_ = nullptr;
    std::uint64_t seq_ = 0;
    std::function<std::string()> now_;
    std::unique_ptr<Account> account_;
};

}  // namespace naval::analytics
