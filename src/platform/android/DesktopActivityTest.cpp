/*
 * Builds small /sys trees in temporary folders and checks the strings DesktopActivity makes from
 * them. Passing the root to the constructor keeps the host's own hardware out of the results. The
 * toast test uses the default root, but reads nothing from it.
 */
#include "platform/android/DesktopActivity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/TestSupport.h"

namespace naval::android {
namespace {

TEST(DesktopActivityTest, BatteryFromTheSysTree) {
    struct Case {
        const char* capacity;
        const char* status;
        const char* expected;
    };
    for (const Case& c : {Case{"57", "Charging", "57|1"}, Case{"100", "Full", "100|0"},
                          Case{"garbage", "Discharging", "-1|0"}}) {
        testing::TempDir sys;
        // AC sorts before BAT0, so the scan has to skip a supply of another type to reach the
        // battery.
        sys.Write("class/power_supply/AC/type", "Mains\n");
        sys.Write("class/power_supply/BAT0/type", "Battery\n");
        sys.Write("class/power_supply/BAT0/capacity", std::string(c.capacity) + "\n");
        sys.Write("class/power_supply/BAT0/status", std::string(c.status) + "\n");
        EXPECT_EQ(DesktopActivity(sys.path()).CallString("GetBatteryInfo"), c.expected) << c.capacity;
    }
    // Without a power_supply folder the answer equals that for an unreadable level while
    // discharging.
    testing::TempDir none;
    EXPECT_EQ(DesktopActivity(none.path()).BatteryInfo(), "-1|0");
}

TEST(DesktopActivityTest, NetworkKindOfTheFirstConnectedInterface) {
    testing::TempDir sys;
    sys.Write("class/net/lo/operstate", "unknown\n");
    EXPECT_EQ(DesktopActivity(sys.path()).NetworkInfo(), "NONE");
    sys.Write("class/net/wlan0/operstate", "up\n");
    // Writing a file inside it creates the wireless folder, whose existence marks the interface as
    // Wi-Fi.
    sys.Write("class/net/wlan0/wireless/x", "");
    // eth0 comes first by name but is down, so wlan0 must win.
    sys.Write("class/net/eth0/operstate", "down\n");
    EXPECT_EQ(DesktopActivity(sys.path()).CallString("GetNetworkInfo"), "WIFI");
    // With both up, name order decides for eth0.
    sys.Write("class/net/eth0/operstate", "up\n");
    EXPECT_EQ(DesktopActivity(sys.path()).NetworkInfo(), "ETHERNET");
}

TEST(DesktopActivityTest, ToastGoesToTheLogAndTheListenersAndUnknownMethodsAreErrors) {
    testing::LogCapture log;
    DesktopActivity a;
    std::vector<std::string> shown;
    a.AddToastListener([&](const std::string& t) { shown.push_back(t); });
    a.Call("ShowToast", "网络断开");
    EXPECT_EQ(shown, (std::vector<std::string>{"网络断开"}));
    EXPECT_TRUE(log.Has(LogType::Log, "Toast: 网络断开"));
    // An unknown method returns an empty text besides logging the error.
    EXPECT_EQ(a.CallString("Vibrate"), "");
    EXPECT_TRUE(log.Has(LogType::Error, "Activity has no method Vibrate"));
}

}  // namespace
}  // namespace naval::android
