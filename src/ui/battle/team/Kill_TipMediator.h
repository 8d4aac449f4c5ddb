#pragma once

#include <cstdint>

#include "app/windows/WindowMediator.h"
#include "platform/di/Signal.h"

namespace naval {

class Image;
class Kill_TipSignal;
class Kill_TipView;
class WarRole;

// The kill feed's behaviour: a tip shows for m_time of combat time, a newer
// one replaces it and restarts the time, and the end fades the window out and
// hides it. The roles of the tip are kept as registry indices: a role may be
// gone by the time the tip ends.
class Kill_TipMediator final : public WindowMediator {
  public:
    Kill_TipView* view = nullptr;
    Kill_TipSignal* pKill_TipSignal = nullptr;
    int32_t pStrike = -1;
    int32_t pDead = -1;
    bool bShow = false;
    int32_t m_time = 3000;
    int32_t m_nEndTime = 0;
    static constexpr const char* BianKuangAtlasPath = "Common";
    static constexpr const char* TouXiangAtlasPath = "TouXiang";
    static constexpr const char* occAtlasPath = "Kill";

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Common; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override {}

    void SetKillTip(WarRole* killer, WarRole* victim);
    void ShowKillTip();
    void SetKillTipIcon();
    void SetKillTipIcon_occ();
    void CloseOver();
    // The end of the tip's time is fading the window out.
    bool FadingOut() const { return fading_; }

  protected:
    void Update() override;

  private:
    WarRole* Role(int32_t index) const;
    // Frame by the role's side and its portrait; false (the portrait cleared) without a portrait row.
    bool SetIcon(Image* frame, Image* portrait, const WarRole& role);

    ListenerId tip_ = 0;
    uint64_t closed_ = 0;
    bool fading_ = false;
};

}  // namespace naval
