#pragma once

#include <array>

#include "ui/lobby/FunctionBtnBase.h"

namespace naval {

class Image;
class Slider;
class Text;

// The battery indicator: level bar, colour, charging sign and percentage.
class BatteryBtn final : public FunctionBtnBase {
  public:
    Slider* Slider_ = nullptr;
    Image* Fill = nullptr;
    Image* ChargeTip = nullptr;
    Text* Info = nullptr;

    void OnClick(GameObject*) override {}
    void Refresh();
    void RefreshBatteryInfo();
    void ShowUnknow();

    static constexpr int _waitTime = 1000;
    static constexpr std::array<const char*, 3> _typeTips{"未充电", "正在充电", "已充满"};

  protected:
    void Update() override { Refresh(); }

  private:
    // The clock the refresh follows: real time outside a battle, where the combat clock stands still.
    static int NowMs();
    int _currentTime = 0;
};

}  // namespace naval
