/*
 * Switches the islands window between its two mode panels and registers the view's fields by name.
 */
#include "ui/lobby/MainIslandsView.h"

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/lobby/HarbourWindows.h"

namespace naval {

// Each panel is compared with its own mode, so the two are never switched on together, and a value
// that is neither Normal nor Upgrade would hide both. A missing panel is skipped.
void MainIslandsView::ToggleMode(BuildMode mode) {
    if (NormalModeObj != nullptr) NormalModeObj->SetActive(mode == BuildMode::Normal);
    if (BuildUpgradeModeObj != nullptr) BuildUpgradeModeObj->SetActive(mode == BuildMode::Upgrade);
}

void MainIslandsView::RegisterType() {
    RegisterWindowView<MainIslandsView>()
        .Field("NormalModeObj", &MainIslandsView::NormalModeObj)
        .Field("BuildUpgradeModeObj", &MainIslandsView::BuildUpgradeModeObj)
        .Field("UserHead", &MainIslandsView::UserHead)
        .Field("UserName", &MainIslandsView::UserName)
        .Field("UserLv", &MainIslandsView::UserLv)
        .Field("UserExp", &MainIslandsView::UserExp)
        .Field("ChatView", &MainIslandsView::ChatView)
        .Field("NoticeBtn", &MainIslandsView::NoticeBtn)
        .Field("ReturnBtn", &MainIslandsView::ReturnBtn);
}

}  // namespace naval
