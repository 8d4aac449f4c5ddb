#pragma once

#include <memory>

#include "ui/lobby/FunctionBtnBase.h"

namespace naval {

class INetworkProbe;
class PhoneView;
class Text;
class WIFIView;

// The network widget: the kind of network and the delay to the lobby server,
// refreshed every second in the harbour and the tutorial.
class NetworkBtn final : public FunctionBtnBase {
  public:
    NetworkBtn();
    ~NetworkBtn() override;

    WIFIView* Wifi = nullptr;
    PhoneView* Phone = nullptr;
    Text* Ping = nullptr;

    void Init() override;
    void OnClick(GameObject*) override {}
    void GetNetInfo();
    void GetNetWorkType();
    void GetNetworkDelay();
    void RefreshDelay();
    void ShowDelayInfo();
    float delayTime() const { return _delayTime; }

    // Tests measure with their own probe.
    void SetProbe(std::unique_ptr<INetworkProbe> probe);

  protected:
    void Update() override { RefreshDelay(); }

  private:
    std::unique_ptr<INetworkProbe> probe_;
    bool pinging_ = false;
    float _delayTime = 0.0f;
};

}  // namespace naval
