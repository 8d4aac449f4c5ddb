#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/analytics/AnalyticsService.h"

namespace naval::analytics {

// The analytics service of this client: every call is appended as one JSON
// object per line to a file, {"seq":n,"time":"<UTC ISO time>","op":...,...},
// and written at once, so a crash loses nothing already reported.
// The file stays bounded: a line that would take it past `maxBytes` first moves
// it to "<file>.1" (replacing the one there), so at most two files of that size
// remain. Several clients may append to one file; one that finds the file
// moved by another starts appending to the new one. A write that fails (a full
// disk, a size limit) gives one error line, leaves no half line, and ends the
// recording for this run.
class RecordingAnalytics final : public AnalyticsService {
  public:
    static constexpr std::uint64_t kMaxFileBytes = 4ull << 20;

    // Opens (appending) the file; an error line and no file when it cannot. A link in the
    // file's place is refused, never followed.
    explicit RecordingAnalytics(std::filesystem::path file, std::uint64_t maxBytes = kMaxFileBytes);
    ~RecordingAnalytics() override;
    RecordingAnalytics(const RecordingAnalytics&) = delete;
    RecordingAnalytics& operator=(const RecordingAnalytics&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // Where the file is moved when it is full.
    std::filesystem::path previousFile() const { return file_.string() + ".1"; }
    bool isOpen() const { return fd_ >= 0; }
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

    bool OpenFile();
    // Makes room for `bytes` more: moves a full file aside, or follows another writer's move.
    void MakeRoom(std::size_t bytes);
    void Fail(const std::string& what, int error);

    std::filesystem::path file_;
    std::uint64_t maxBytes_;
    int fd_ = -1;
    std::uint64_t seq_ = 0;
    std::function<std::string()> now_;
    std::unique_ptr<Account> account_;
};

}  // namespace naval::analytics
