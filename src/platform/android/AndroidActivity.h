#pragma once

#include <functional>
#include <string>

namespace naval::android {

// The running activity as the application's Java side offers it: methods
// called by name. On the desktop a DesktopActivity answers instead.
class AndroidActivity {
  public:
    virtual ~AndroidActivity() = default;
    // A method with one text argument and no result ("ShowToast").
    virtual void Call(const std::string& method, const std::string& arg) = 0;
    // A method without arguments returning a text ("GetBatteryInfo", "GetNetworkInfo").
    virtual std::string CallString(const std::string& method) = 0;

    // The engine player's "currentActivity"; the desktop one unless replaced.
    static AndroidActivity& currentActivity();
    // Replaces it (tests); null restores the desktop one.
    static void SetCurrentActivity(AndroidActivity* activity);
};

}  // namespace naval::android
