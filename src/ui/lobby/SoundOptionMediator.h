/*
 * Declares the mediator of the sound settings window, which handles its buttons and sliders
 * between OnRegister and OnRemove.
 */
#pragma once

#include "app/windows/WindowMediator.h"
#include "platform/ui/UiEvent.h"

namespace naval {

class SoundOptionView;

// Drives the music manager's four sound settings; keeps no copy of its own.
class SoundOptionMediator final : public WindowMediator {
  public:
    // Filled by Inject; the methods that use it test it for null, except the two private Show
    // methods, whose callers do.
    SoundOptionView* view = nullptr;

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::PopUI; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override {}

    void SetMusicInfo();
    void OnMusicBtn();
    void OnEffectBtn();
    void MusicVolumeChanged(float value);
    void EffectVolumeChanged(float value);
    void OnClose();

  private:
    void ShowMusicOff();
    void ShowEffectOff();
    // Listener ids kept for OnRemove; 0 until OnRegister connects the button.
    UiEvent<>::Id close_ = 0, music_ = 0, effect_ = 0;
};

}  // namespace naval
