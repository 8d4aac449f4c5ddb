#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/android/AndroidActivity.h"

namespace naval::android {

// Desktop answers to the activity's methods: a toast goes to the log and to the
// toast listeners (the message panel), the battery and the network come from
// the operating system's /sys tree where it tells.
class DesktopActivity final : public AndroidActivity {
  public:
    using ToastListener = std::function<void(const std::string&)>;

    explicit DesktopActivity(std::filesystem::path sysRoot = "/sys");

    void Call(const std::string& method, const std::string& arg) override;
    std::string CallString(const std::string& method) override;

    // "level|charging": the first battery's level in per cent (-1 when unknown)
    // and 1 while it charges.
    std::string BatteryInfo() const;
    // "WIFI", "ETHERNET" or "NONE": the kind of the first connected interface.
    std::string NetworkInfo() const;

    void AddToastListener(ToastListener l) { toastListeners_.push_back(std::move(l)); }

  private:
    std::filesystem::path sys_;
    std::vector<ToastListener> toastListeners_;
};

}  // namespace naval::android
