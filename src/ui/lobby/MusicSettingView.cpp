/*
 * Finds the sound window's controls in its object tree by name and position, and registers the
 * view type.
 */
#include "ui/lobby/MusicSettingView.h"

#include "foundation/CommonFunc.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "ui/lobby/HarbourWindows.h"

namespace naval {

void MusicSettingView::init() {
    GameObject* setting = CommonFunc::GetScenodeByName(gameObject(), "setting");
    if (setting == nullptr) return;
    // Stops at the shorter of the array and the child list: with three children the third is
    // ignored, with one child the effects entry keeps its null pointers. The order of the children
    // decides which row is music.
    for (std::size_t k = 0; k < m_SettingInfos.size() && k < setting->childCount(); ++k) {
        GameObject* entry = setting->child(k);
        SettingInfo& info = m_SettingInfos[k];
        info.m_pButton = entry->GetComponentInChildren<Button>(true);
        info.m_pSlider = entry->GetComponentInChildren<Slider>(true);
        // Searched from the entry, not from the window, because each row has its own "Disable"
        // object.
        info.m_DisableObj = CommonFunc::GetScenodeByName(entry, "Disable");
    }
    GameObject* back = CommonFunc::GetScenodeByName(gameObject(), "ReturnBtn");
    // Null if the object is missing or carries no Button; the mediator then skips binding it.
    m_ReturnBtn = back != nullptr ? back->GetComponent<Button>() : nullptr;
}

void MusicSettingView::RegisterType() {
    RegisterWindowView<MusicSettingView>();
}

}  // namespace naval
