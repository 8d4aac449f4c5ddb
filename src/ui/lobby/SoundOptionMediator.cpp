/*
 * Connects the sound settings window to MusicMgr, which holds the state. OnRegister hooks up the
 * controls and then loads the current values; from there sliders write volumes straight to the
 * manager, and the buttons ask it to switch and then read back what it did. OnRemove undoes the
 * connections and turns the ModelButtonControl check on again, which OnRegister had turned off.
 */
#include "ui/lobby/SoundOptionMediator.h"

#include "app/windows/UIButtonTrigger.h"
#include "foundation/audio/MusicMgr.h"
#include "platform/engine/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "ui/lobby/ModelButtonControl.h"
#include "ui/lobby/SoundOptionView.h"

namespace naval {

void SoundOptionMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view);
}

void SoundOptionMediator::OnRegister() {
    // Runs before the null test, so the check goes off even without a view; OnRemove turns it on
    // again outside its own view test as well.
    ModelButtonControl::ToggleCheckIfPresent(false, 4);
    if (view == nullptr) return;
    if (view->MusicBtn != nullptr) music_ = view->MusicBtn->onClick.AddListener([this] { OnMusicBtn(); });
    if (view->EffectBtn != nullptr) effect_ = view->EffectBtn->onClick.AddListener([this] { OnEffectBtn(); });
    if (view->CloseBtn != nullptr) close_ = view->CloseBtn->onClick.AddListener([this] { OnClose(); });
    // The mask takes a click as a close, the same as the close button. The trigger holds a single
    // callback, so it is assigned here and set to null on removal.
    if (view->Mask != nullptr) UIButtonTrigger::Get(view->Mask)->onClick = [this](GameObject*) { OnClose(); };
    if (view->MusicSlider != nullptr)
        view->MusicSlider->onValueChanged.AddListener([this](float v) { MusicVolumeChanged(v); });
    if (view->EffectSlider != nullptr)
        view->EffectSlider->onValueChanged.AddListener([this](float v) { EffectVolumeChanged(v); });
    SetMusicInfo();
}

void SoundOptionMediator::OnRemove() {
    if (view != nullptr) {
        // The ids are valid here because OnRegister filled them under the same null tests. The
        // callbacks capture this and must not outlive the mediator.
        if (view->MusicBtn != nullptr) view->MusicBtn->onClick.RemoveListener(music_);
        if (view->EffectBtn != nullptr) view->EffectBtn->onClick.RemoveListener(effect_);
        if (view->CloseBtn != nullptr) view->CloseBtn->onClick.RemoveListener(close_);
        // The slider listeners were added without keeping their ids, so the whole list is cleared,
        // including listeners added by others.
        if (view->MusicSlider != nullptr) view->MusicSlider->onValueChanged.RemoveAllListeners();
        if (view->EffectSlider != nullptr) view->EffectSlider->onValueChanged.RemoveAllListeners();
        if (view->Mask != nullptr) UIButtonTrigger::Get(view->Mask)->onClick = nullptr;
    }
    if (ModelButtonControl::Instance() != nullptr) {
        ModelButtonControl::ToggleCheckIfPresent(true, 8);
        Debug::Log("SoundOptionMediator  OnRemove   ModelButtonControl  ToggleCheck  true");
    }
}

void SoundOptionMediator::SetMusicInfo() {
    if (view == nullptr) return;
    // Shown without writing back: showing the settings is no change of them.
    if (view->MusicSlider != nullptr) view->MusicSlider->SetValueWithoutNotify(MusicMgr::Music_Volume());
    if (view->EffectSlider != nullptr) view->EffectSlider->SetValueWithoutNotify(MusicMgr::Effect_Volume());
    ShowMusicOff();
    ShowEffectOff();
}

// Reads the manager's state instead of flipping the controls, since the manager may refuse a
// switch. Muted means the tip is visible and the slider disabled. The view must not be null;
// callers check it.
void SoundOptionMediator::ShowMusicOff() {
    const bool off = MusicMgr::Music_is_Off();
    if (view->MusicDisableTip != nullptr) view->MusicDisableTip->SetEnabled(off);
    if (view->MusicSlider != nullptr) view->MusicSlider->SetEnabled(!off);
}

void SoundOptionMediator::ShowEffectOff() {
    const bool off = MusicMgr::Effect_is_Off();
    if (view->EffectDisableTip != nullptr) view->EffectDisableTip->SetEnabled(off);
    if (view->EffectSlider != nullptr) view->EffectSlider->SetEnabled(!off);
}

void SoundOptionMediator::OnMusicBtn() {
    // The switch comes first so that the refresh shows its result.
    MusicMgr::Switch_MusicStop();
    if (view != nullptr) ShowMusicOff();
}

void SoundOptionMediator::OnEffectBtn() {
    MusicMgr::Switch_EffectStop();
    if (view != nullptr) ShowEffectOff();
}

void SoundOptionMediator::MusicVolumeChanged(float value) {
    MusicMgr::set_Music_Volume(value);
}

void SoundOptionMediator::EffectVolumeChanged(float value) {
    MusicMgr::set_Effect_Volume(value);
}

void SoundOptionMediator::OnClose() {
    if (view != nullptr) view->CloseWindow();
}

}  // namespace naval
