/*
 * Pairs each control of the function bar with the name it is registered under, so a renamed field
 * needs its string here looked at too.
 */
#include "ui/lobby/PublicFuncView.h"

#include "platform/ui/Text.h"
#include "ui/lobby/HarbourWindows.h"

namespace naval {

void PublicFuncView::RegisterType() {
    RegisterWindowView<PublicFuncView>()
        .Field("Network", &PublicFuncView::Network)
        .Field("Battery", &PublicFuncView::Battery)
        .Field("Option", &PublicFuncView::Option)
        .Field("MailBox", &PublicFuncView::MailBox)
        .Field("Gold", &PublicFuncView::Gold)
        .Field("Version", &PublicFuncView::Version);
}

}  // namespace naval
