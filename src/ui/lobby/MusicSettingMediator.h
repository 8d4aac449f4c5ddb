/*
 * Declares the mediator between the sound window and MusicMgr. The manager holds the real
 * settings, and this class only mirrors them into the view.
 */
#pragma once

#include "app/windows/WindowMediator.h"

namespace naval {

class MusicSettingView;

// The battle's sound settings over the music manager, refreshed on every show.
class MusicSettingMediator final : public WindowMediator {
  public:
    MusicSettingView* view = nullptr;
    // Both flags are copies taken by SetMusicInfo. The switch handlers ask the manager directly,
    // so read the manager for the current state.
    bool is_music_stop = false;
    bool is_effect_stop = false;

    static constexpr int kClickSound = 101;

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Common; }
    void OnRegister() override;
    // Refreshing here rather than in OnRegister picks up changes made while the window was hidden.
    void OnShow() override { SetMusicInfo(); }
    void OnHide() override {}

    void SetMusicInfo();
    void ChangMusicFunc();
    void ChangEffectFunc();
    void OnValueMusicChanged(float value);
    void OnValueEffectChanged(float value);
    void ReturnFunc();

  private:
    // The entry is 0 for music and 1 for effects, as in m_SettingInfos.
    void ShowOff(int entry, bool off);
};

}  // namespace naval
