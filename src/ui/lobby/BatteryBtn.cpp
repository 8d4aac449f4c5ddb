/*
 * Reads the battery state at most once per wait period and paints it on the bar, its fill, the
 * charging sign and the label. Update drives Refresh, which checks the clock before it hands over
 * to RefreshBatteryInfo; an unknown state takes a fixed fallback look instead.
 */
#include "ui/lobby/BatteryBtn.h"

#include "foundation/AndroidLogic.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace naval {

namespace {

Color ColourOf(BatteryDisplay::Colour c) {
    switch (c) {
        case BatteryDisplay::Colour::Red:
            return FunctionBtnBase::kRed;
        case BatteryDisplay::Colour::Yellow:
            return FunctionBtnBase::kYellow;
        case BatteryDisplay::Colour::Green:
            return FunctionBtnBase::kGreen;
        case BatteryDisplay::Colour::Black:
            // Black leaves the switch to share the final return with values outside the enum.
            break;
    }
    return FunctionBtnBase::kBlack;
}

}  // namespace

int BatteryBtn::NowMs() {
    Engine* engine = Engine::Current();
    const std::string scene = engine != nullptr ? engine->sceneManager().activeSceneName() : std::string();
    // Seconds become milliseconds to match _waitTime: 12.5 s gives 12500.
    if (scene == "MainIslands") return static_cast<int>(Time::realtimeSinceStartup() * 1000.0f);
    return CommonFunc::GetNowTime();
}

void BatteryBtn::Refresh() {
    const int now = NowMs();
    // _currentTime holds the time of the next refresh, not of the last one. A refresh at 5000 sets
    // it to 6000, and calls before that return here.
    if (now < _currentTime) return;
    _currentTime = now + _waitTime;
    RefreshBatteryInfo();
}

void BatteryBtn::RefreshBatteryInfo() {
    const BatteryDisplay d = AndroidLogic::DescribeBattery(AndroidLogic::Instance().GetBatteryInfo());
    if (!d.known) {
        ShowUnknow();
        return;
    }
    if (Slider_ != nullptr) Slider_->SetValue(d.fill);
    if (Fill != nullptr) Fill->SetColor(ColourOf(d.colour));
    if (ChargeTip != nullptr) ChargeTip->SetEnabled(d.charging);
    if (Info != nullptr) Info->SetText(d.text);
}

void BatteryBtn::ShowUnknow() {
    // Sets the same four parts as a known reading does, so nothing of an earlier reading stays
    // visible.
    if (Slider_ != nullptr) Slider_->SetValue(0.0f);
    if (Fill != nullptr) Fill->SetColor(kRed);
    if (ChargeTip != nullptr) ChargeTip->SetEnabled(false);
    if (Info != nullptr) Info->SetText("未知");
}

}  // namespace naval
