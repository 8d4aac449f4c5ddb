#pragma once

#include <string>

namespace naval {

// What the battery button shows for a battery string "level|charging".
struct BatteryDisplay {
    enum class Colour { Red, Yellow, Green, Black };
    bool known = false;
    float fill = 0.0f;      // bar fill, level / 100
    std::string text;       // "57%" or "未知"
    bool charging = false;  // the charging sign
    Colour colour = Colour::Black;
};

// Device information and toasts through the running activity.
class AndroidLogic {
  public:
    static AndroidLogic& Instance();

    void ShowMsg(const std::string& text);
    std::string GetBatteryInfo();
    std::string GetNetworkInfo();

    // The battery button's reading of a battery string; a string that is not
    // two integers counts as unknown.
    static BatteryDisplay DescribeBattery(const std::string& info);
};

}  // namespace naval
