/*
 * Connects the two rows of the sound window, music at index 0 and effects at index 1, to MusicMgr.
 * OnRegister hooks up the controls once, and SetMusicInfo copies the manager's state into them on
 * each show. After that, user input goes straight to the manager, and a switch reads the new state
 * back to update its row.
 */
#include "ui/lobby/MusicSettingMediator.h"

#include "app/windows/UIButtonTrigger.h"
#include "foundation/audio/MusicMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "ui/lobby/MusicSettingView.h"

namespace naval {

void MusicSettingMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view);
}

void MusicSettingMediator::OnRegister() {
    if (view == nullptr) return;
    // The view finds its controls in init, so this has to run before they are bound below; before
    // it they are all null.
    view->init();
    // Wraps a plain action as a click handler with the click sound. A missing button is skipped,
    // so an incomplete layout loses only that control.
    auto bind = [](Button* b, std::function<void()> fn) {
        if (b == nullptr) return;
        UIButtonTrigger::Get_HMusic(b->gameObject(), kClickSound)->onClick =
            [fn = std::move(fn)](GameObject*) { fn(); };
    };
    bind(view->m_SettingInfos[0].m_pButton, [this] { ChangMusicFunc(); });
    bind(view->m_SettingInfos[1].m_pButton, [this] { ChangEffectFunc(); });
    bind(view->m_ReturnBtn, [this] { ReturnFunc(); });
    if (Slider* s = view->m_SettingInfos[0].m_pSlider)
        s->onValueChanged.AddListener([this](float v) { OnValueMusicChanged(v); });
    if (Slider* s = view->m_SettingInfos[1].m_pSlider)
        s->onValueChanged.AddListener([this](float v) { OnValueEffectChanged(v); });
}

// Shows the off sign and locks the slider together, so the volume cannot be dragged while the
// sound is off. The entry indexes m_SettingInfos without a check and must be 0 or 1.
void MusicSettingMediator::ShowOff(int entry, bool off) {
    const SettingInfo& info = view->m_SettingInfos[static_cast<std::size_t>(entry)];
    if (info.m_DisableObj != nullptr) info.m_DisableObj->SetActive(off);
    if (info.m_pSlider != nullptr) info.m_pSlider->SetEnabled(!off);
}

void MusicSettingMediator::SetMusicInfo() {
    if (view == nullptr) return;
    is_music_stop = MusicMgr::Music_is_Off();
    is_effect_stop = MusicMgr::Effect_is_Off();
    // Set without notifying, or filling in the slider would call OnValueMusicChanged and write the
    // volume back to the manager.
    if (Slider* s = view->m_SettingInfos[0].m_pSlider) s->SetValueWithoutNotify(MusicMgr::Music_Volume());
    if (Slider* s = view->m_SettingInfos[1].m_pSlider) s->SetValueWithoutNotify(MusicMgr::Effect_Volume());
    ShowOff(0, is_music_stop);
    ShowOff(1, is_effect_stop);
}

void MusicSettingMediator::ChangMusicFunc() {
    MusicMgr::Switch_MusicStop();
    // The state is read back after the switch rather than assumed, so the row shows what the
    // manager really holds.
    if (view != nullptr) ShowOff(0, MusicMgr::Music_is_Off());
}

void MusicSettingMediator::ChangEffectFunc() {
    MusicMgr::Switch_EffectStop();
    if (view != nullptr) ShowOff(1, MusicMgr::Effect_is_Off());
}

// Runs on each slider change, so the volume follows the drag with no confirm step.
void MusicSettingMediator::OnValueMusicChanged(float value) {
    MusicMgr::set_Music_Volume(value);
}

void MusicSettingMediator::OnValueEffectChanged(float value) {
    MusicMgr::set_Effect_Volume(value);
}

void MusicSettingMediator::ReturnFunc() {
    if (view != nullptr) view->CloseWindow();
}

}  // namespace naval
