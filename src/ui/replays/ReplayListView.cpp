/*
 * Binds the window's field names to the view's pointer members, which the mediator then works
 * through.
 */
#include "ui/replays/ReplayListView.h"

#include "app/windows/WindowRegistration.h"
#include "platform/ui/Text.h"

namespace naval {

// The members start out null and the mediator tests them before use, so a new field needs an entry
// here and the same check there.
void ReplayListView::RegisterType() {
    RegisterWindowView<ReplayListView>()
        .Field("Rows", &ReplayListView::Rows)
        .Field("Empty", &ReplayListView::Empty)
        .Field("CloseBtn", &ReplayListView::CloseBtn)
        .Field("PrevBtn", &ReplayListView::PrevBtn)
        .Field("NextBtn", &ReplayListView::NextBtn)
        .Field("Page", &ReplayListView::Page)
        .Field("Message", &ReplayListView::Message)
        .Field("Confirm", &ReplayListView::Confirm)
        .Field("ConfirmText", &ReplayListView::ConfirmText)
        .Field("ConfirmYes", &ReplayListView::ConfirmYes)
        .Field("ConfirmNo", &ReplayListView::ConfirmNo);
}

}  // namespace naval
