/*
 * Registers the match window's view, binding the return button, the four mode buttons and the
 * toggle group through which the mediator clears the chosen mode.
 */
#include "ui/lobby/MatchView.h"

#include "platform/ui/ToggleGroup.h"
#include "ui/lobby/HarbourWindows.h"

namespace naval {

void MatchView::RegisterType() {
    RegisterWindowView<MatchView>()
        .Field("ReturnBtn", &MatchView::ReturnBtn)
        .Field("Mode1V1Btn", &MatchView::Mode1V1Btn)
        .Field("Mode3V3Btn", &MatchView::Mode3V3Btn)
        .Field("Mode5V5Btn", &MatchView::Mode5V5Btn)
        .Field("ModeClassicBtn", &MatchView::ModeClassicBtn)
        .Field("Toggle", &MatchView::Toggle);
}

}  // namespace naval
