/*
 * Answers the activity's methods by name, reading battery and network state from small text files
 * under sys_. Each query scans the folders again, so nothing is cached between calls. The static
 * accessors hand out one shared desktop object unless an override is set.
 */
#include "platform/android/DesktopActivity.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>

#include "platform/engine/Debug.h"

namespace naval::android {

namespace {
// A missing or unreadable file gives an empty string, so callers simply see a value that does not
// match.
std::string ReadLine(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::string s;
    std::getline(in, s);
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

// Entries of a /sys folder in name order, so the "first" one is stable.
std::vector<std::filesystem::path> Entries(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    // A missing folder yields an empty list, and an error midway ends the loop; neither throws.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        out.push_back(it->path());
    std::sort(out.begin(), out.end());
    return out;
}

// Returns the pointer by reference so that SetCurrentActivity can assign through it.
AndroidActivity*& Override() {
    static AndroidActivity* a = nullptr;
    return a;
}
}  // namespace

AndroidActivity& AndroidActivity::currentActivity() {
    static DesktopActivity desktop;
    return Override() ? *Override() : desktop;
}

void AndroidActivity::SetCurrentActivity(AndroidActivity* activity) {
    // Only the pointer is stored: the caller keeps ownership and must reset it before the object
    // goes away.
    Override() = activity;
}

DesktopActivity::DesktopActivity(std::filesystem::path sysRoot) : sys_(std::move(sysRoot)) {}

void DesktopActivity::Call(const std::string& method, const std::string& arg) {
    if (method == "ShowToast") {
        Debug::Log("Toast: " + arg);
        for (const auto& l : toastListeners_) l(arg);
        return;
    }
    Debug::LogError("Activity has no method " + method);
}

std::string DesktopActivity::CallString(const std::string& method) {
    if (method == "GetBatteryInfo") return BatteryInfo();
    if (method == "GetNetworkInfo") return NetworkInfo();
    Debug::LogError("Activity has no method " + method);
    return {};
}

std::string DesktopActivity::BatteryInfo() const {
    for (const auto& supply : Entries(sys_ / "class" / "power_supply")) {
        if (ReadLine(supply / "type") != "Battery") continue;
        const std::string cap = ReadLine(supply / "capacity");
        int level = -1;
        const auto [ptr, ec] = std::from_chars(cap.data(), cap.data() + cap.size(), level);
        // The whole text must be a non-negative number: "57" gives 57, while "57%", "-5" and an
        // empty text give -1.
        if (ec != std::errc() || ptr != cap.data() + cap.size() || level < 0) level = -1;
        // Other states, "Full" among them, count as not charging.
        const bool charging = ReadLine(supply / "status") == "Charging";
        return std::to_string(level) + "|" + (charging ? "1" : "0");
    }
    return "-1|0";
}

std::string DesktopActivity::NetworkInfo() const {
    for (const auto& iface : Entries(sys_ / "class" / "net")) {
        // Only "up" counts as connected; "unknown" is passed over like "down".
        if (iface.filename() == "lo" || ReadLine(iface / "operstate") != "up") continue;
        std::error_code ec;
        // An error while looking for the entry counts as absent, giving "ETHERNET".
        return std::filesystem::exists(iface / "wireless", ec) ? "WIFI" : "ETHERNET";
    }
    return "NONE";
}

}  // namespace naval::android
