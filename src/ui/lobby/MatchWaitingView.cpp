/*
 * Registers the waiting window's view type and ties four field names to its members, so they can
 * be bound by name.
 */
#include "ui/lobby/MatchWaitingView.h"

#include "platform/ui/Text.h"
#include "ui/lobby/HarbourWindows.h"

namespace naval {

void MatchWaitingView::RegisterType() {
    RegisterWindowView<MatchWaitingView>()
        .Field("Go", &MatchWaitingView::Go)
        .Field("CloseBtn", &MatchWaitingView::CloseBtn)
        .Field("MatchNum", &MatchWaitingView::MatchNum)
        .Field("WaitTime", &MatchWaitingView::WaitTime);
}

}  // namespace naval
