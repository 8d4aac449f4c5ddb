/*
 * Registers the feedback window's type and binds four named fields to its members, which stay null
 * until they are filled.
 */
#include "ui/lobby/FeedBackView.h"

#include "platform/ui/InputField.h"
#include "ui/lobby/HarbourWindows.h"

namespace naval {

void FeedBackView::RegisterType() {
    RegisterWindowView<FeedBackView>()
        .Field("Mask", &FeedBackView::Mask)
        .Field("SendBtn", &FeedBackView::SendBtn)
        .Field("CloseBtn", &FeedBackView::CloseBtn)
        .Field("Input", &FeedBackView::Input);
}

}  // namespace naval
