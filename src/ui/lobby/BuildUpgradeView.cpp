/*
 * Registers the upgrade window's view type and ties each of its pointer members to a field name
 * equal to the member's own; the members start null, and nothing here assigns them.
 */
#include "ui/lobby/BuildUpgradeView.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/lobby/HarbourWindows.h"

namespace naval {

void BuildUpgradeView::RegisterType() {
    RegisterWindowView<BuildUpgradeView>()
        .Field("Mask", &BuildUpgradeView::Mask)
        .Field("CloseBtn", &BuildUpgradeView::CloseBtn)
        .Field("UpBtn", &BuildUpgradeView::UpBtn)
        .Field("BuildIcon", &BuildUpgradeView::BuildIcon)
        .Field("Title", &BuildUpgradeView::Title)
        .Field("UpInfo", &BuildUpgradeView::UpInfo)
        .Field("GoldNum", &BuildUpgradeView::GoldNum);
}

}  // namespace naval
