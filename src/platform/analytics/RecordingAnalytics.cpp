/*
 * Turns each analytics call into one JSON line appended to a file. The service methods and the
 * account object only choose an operation name and its fields; Record adds the sequence number and
 * the time, lets MakeRoom bound the file, and writes. The shared state is fd_: while it is
 * negative, Record returns at once. Fail makes it negative for good, because the only later
 * reopening sits in MakeRoom, which Record reaches only with an open file.
 */
#include "platform/analytics/RecordingAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "platform/engine/Debug.h"

namespace naval::analytics {

namespace {
std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    // The milliseconds inside the current second, which std::tm has no field for. They are padded
    // to three digits, so 7 ms ends the text in ".007Z".
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", buf, static_cast<int>(ms));
    return out;
}
}  // namespace

// Records through its owner, so account lines share the owner's file and sequence numbers. The
// owner holds the object in account_, so the reference back stays valid for as long as the account
// exists.
class RecordingAnalytics::Account final : public AnalyticsAccount {
  public:
    Account(RecordingAnalytics& owner, std::string id) : owner_(owner), id_(std::move(id)) {}
    void SetAccountType(int type) override {
        owner_.Record("account_type", {{"account", id_}, {"type", type}});
    }
    void SetLevel(int level) override {
        owner_.Record("account_level", {{"account", id_}, {"level", level}});
    }
    void SetGameServer(const std::string& name) override {
        owner_.Record("account_server", {{"account", id_}, {"server", name}});
    }

  private:
    RecordingAnalytics& owner_;
    std::string id_;
};

RecordingAnalytics::RecordingAnalytics(std::filesystem::path file, std::uint64_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes), now_(UtcNow) {
    // The result in ec is not looked at: a folder that could not be made shows up as the failed
    // open below, which is logged.
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (!OpenFile())
        Debug::LogError("Cannot open the analytics file " + file_.string() + ": " + std::strerror(errno));
}

RecordingAnalytics::~RecordingAnalytics() {
    if (fd_ >= 0) ::close(fd_);
}

// Closes the old descriptor first, so it also serves to switch files. On failure fd_ is -1 and
// errno still holds the reason, which the callers report.
bool RecordingAnalytics::OpenFile() {
    if (fd_ >= 0) ::close(fd_);
    // O_APPEND puts each write at the current end, so clients sharing the file do not write over
    // each other. O_NOFOLLOW checks the last path component only; links among the parent folders
    // still work.
    fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
    return fd_ >= 0;
}

// Takes the error as a value because errno may change before the message is built.
void RecordingAnalytics::Fail(const std::string& what, int error) {
    Debug::LogError("Cannot " + what + " the analytics file " + file_.string() + ": " + std::strerror(error) +
                    "; no more analytics are recorded in this run");
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// Needs an open fd_, and may leave it negative when a reopen fails, so the caller has to check
// again.
void RecordingAnalytics::MakeRoom(std::size_t bytes) {
    struct stat mine {};
    if (::fstat(fd_, &mine) != 0 || !S_ISREG(mine.st_mode)) return;  // a device: nothing to bound
    struct stat named {};
    // A descriptor stays with its file through a rename. Without comparing device and inode, this
    // writer would go on filling the file that was moved aside. A name that no longer exists is
    // handled the same way.
    if (::stat(file_.c_str(), &named) != 0 || named.st_dev != mine.st_dev || named.st_ino != mine.st_ino) {
        // Another client moved the file aside: go on in the one now under the name.
        if (!OpenFile()) return Fail("reopen", errno);
        // The size test below must see the newly opened file, not the moved one.
        if (::fstat(fd_, &mine) != 0) return;
    }
    // With a bound of 1000 and 950 bytes present, a 50-byte line still fits and a 51-byte line
    // causes a move. An empty file is never moved, so a line longer than the bound is written
    // anyway.
    if (mine.st_size == 0 || static_cast<std::uint64_t>(mine.st_size) + bytes <= maxBytes_) return;
    std::error_code ec;
    // Until the reopen below, fd_ still refers to the file just renamed. If the rename fails, fd_
    // stays open and the line goes into the full file.
    std::filesystem::rename(file_, previousFile(), ec);
    if (ec) {
        Debug::LogError("Cannot move the full analytics file " + file_.string() + " aside: " + ec.message());
        return;
    }
    if (!OpenFile()) Fail("reopen", errno);
}

void RecordingAnalytics::Record(const std::string& op, nlohmann::ordered_json fields) {
    if (fd_ < 0) return;
    // ordered_json keeps insertion order, which puts these three first. A field with one of these
    // names would replace the value in place.
    nlohmann::ordered_json line = {{"seq", seq_++}, {"time", now_()}, {"op", op}};
    for (auto& [k, v] : fields.items()) line[k] = v;
    // Invalid UTF-8 in a reported text is replaced, never a reason to lose the line.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    MakeRoom(text.size());
    // MakeRoom may have closed the file through Fail.
    if (fd_ < 0) return;
    // Taken after MakeRoom, which may have switched files; this is the size a failed write is cut
    // back to.
    struct stat before {};
    const bool sized = ::fstat(fd_, &before) == 0 && S_ISREG(before.st_mode);
    std::size_t done = 0;
    // write may accept only part: if 60 of 100 bytes go out, the next round sends the other 40. An
    // interrupted call wrote nothing and is repeated.
    while (done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Saved before ftruncate can overwrite errno. A return of zero sets no errno, so EIO
            // stands in.
            const int error = n < 0 ? errno : EIO;
            // No half line is left for the next start to append to (best effort).
            if (done > 0 && sized) {
                const int cut = ::ftruncate(fd_, before.st_size);
                (void)cut;
            }
            return Fail("write", error);
        }
        done += static_cast<std::size_t>(n);
    }
}

void RecordingAnalytics::Start(const std::string& appId, const std::string& channelId) {
    Record("start", {{"appId", appId}, {"channelId", channelId}});
}

void RecordingAnalytics::End() {
    // No extra fields: the line holds only the sequence number, time and operation.
    Record("end", nlohmann::ordered_json::object());
    // Ends the life of the account, so a pointer from SetAccount must not be used after this.
    account_.reset();
}

AnalyticsAccount* RecordingAnalytics::SetAccount(const std::string& accountId) {
    Record("set_account", {{"account", accountId}});
    account_ = std::make_unique<Account>(*this, accountId);
    return account_.get();
}

void RecordingAnalytics::OnChargeRequest(const std::string& orderId, const std::string& iapId,
                                         double currencyAmount, const std::string& currencyType,
                                         double virtualCurrencyAmount, const std::string& paymentType) {
    Record("charge_request", {{"orderId", orderId},
                              {"iapId", iapId},
                              {"currencyAmount", currencyAmount},
                              {"currencyType", currencyType},
                              {"virtualCurrencyAmount", virtualCurrencyAmount},
                              {"paymentType", paymentType}});
}

void RecordingAnalytics::OnChargeSuccess(const std::string& orderId) {
    Record("charge_success", {{"orderId", orderId}});
}

void RecordingAnalytics::OnReward(double amount, const std::string& reason) {
    Record("reward", {{"virtualCurrencyAmount", amount}, {"reason", reason}});
}

void RecordingAnalytics::OnMissionBegin(const std::string& id) {
    Record("mission_begin", {{"missionId", id}});
}

void RecordingAnalytics::OnMissionCompleted(const std::string& id) {
    Record("mission_completed", {{"missionId", id}});
}

void RecordingAnalytics::OnMissionFailed(const std::string& id, const std::string& cause) {
    Record("mission_failed", {{"missionId", id}, {"cause", cause}});
}

void RecordingAnalytics::OnPurchase(const std::string& item, int number, double price) {
    Record("item_purchase", {{"item", item}, {"number", number}, {"price", price}});
}

void RecordingAnalytics::OnUse(const std::string& item, int number) {
    Record("item_use", {{"item", item}, {"number", number}});
}

void RecordingAnalytics::OnEvent(const std::string& eventId, const nlohmann::ordered_json& parameters) {
    // The caller's parameters are nested under their own key, so their names cannot clash with
    // "seq", "time", "op" or "eventId".
    Record("event", {{"eventId", eventId}, {"parameters", parameters}});
}

}  // namespace naval::analytics
