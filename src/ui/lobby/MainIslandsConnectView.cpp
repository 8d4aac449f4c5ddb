/*
 * Registers the connection window's view type and pairs its two object fields with the names they
 * are bound under.
 */
#include "ui/lobby/MainIslandsConnectView.h"

#include "ui/lobby/HarbourWindows.h"

namespace naval {

void MainIslandsConnectView::RegisterType() {
    RegisterWindowView<MainIslandsConnectView>()
        .Field("LoadingObj", &MainIslandsConnectView::LoadingObj)
        .Field("LoadingTip", &MainIslandsConnectView::LoadingTip);
}

}  // namespace naval
