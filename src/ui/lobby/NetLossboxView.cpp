/*
 * Looks up the two buttons of the lost-connection box by control name.
 */
#include "ui/lobby/NetLossboxView.h"

#include "platform/ui/Button.h"

namespace naval {

void NetLossboxView::init() {
    ExitButton = GetControl<Button>("Close");
    ReTryButton = GetControl<Button>("ReTry");
}

}  // namespace naval
