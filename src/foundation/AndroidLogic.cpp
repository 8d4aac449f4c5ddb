/*
 * Passes toast, battery and network calls to the current Android activity, and turns the battery
 * text into values for display.
 */
#include "foundation/AndroidLogic.h"

#include <charconv>

#include "platform/android/AndroidActivity.h"

namespace naval {

namespace {
bool ParseInt(std::string_view s, int& out) {
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be a number: an empty string, trailing characters or an overflow is
    // refused.
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

AndroidLogic& AndroidLogic::Instance() {
    static AndroidLogic instance;
    return instance;
}

void AndroidLogic::ShowMsg(const std::string& text) {
    android::AndroidActivity::currentActivity().Call("ShowToast", text);
}

std::string AndroidLogic::GetBatteryInfo() {
    return android::AndroidActivity::currentActivity().CallString("GetBatteryInfo");
}

std::string AndroidLogic::GetNetworkInfo() {
    return android::AndroidActivity::currentActivity().CallString("GetNetworkInfo");
}

// Expects level|charging. For example, "50|1" gives fill 0.5, "50%", yellow and charging. A
// missing bar, a bad number or a negative level returns the unknown display.
BatteryDisplay AndroidLogic::DescribeBattery(const std::string& info) {
    BatteryDisplay d;
    d.text = "未知";
    const auto bar = info.find('|');
    int level = -1, charging = 0;
    if (bar == std::string::npos || !ParseInt(std::string_view(info).substr(0, bar), level) ||
        !ParseInt(std::string_view(info).substr(bar + 1), charging) || level < 0)
        return d;
    d.known = true;
    d.fill = static_cast<float>(level) / 100.0f;
    d.text = std::to_string(level) + "%";
    d.charging = charging == 1;
    // The bounds are exclusive below: 33 is yellow, 66 is green. Above 100 the colour is black.
    d.colour = level < 33     ? BatteryDisplay::Colour::Red
               : level < 66   ? BatteryDisplay::Colour::Yellow
               : level <= 100 ? BatteryDisplay::Colour::Green
                              : BatteryDisplay::Colour::Black;
    return d;
}

}  // namespace naval
