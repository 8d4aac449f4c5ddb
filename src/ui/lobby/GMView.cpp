/*
 * Binds the developer window's content, close button and harbour page by name, and passes layer
 * changes on to the whole content object.
 */
#include "ui/lobby/GMView.h"

#include "foundation/CommonFunc.h"
#include "platform/ui/Button.h"
#include "ui/lobby/GM_MainView.h"
#include "ui/lobby/HarbourWindows.h"

namespace naval {

void GMView::ChangeLayer(int layer) {
    CommonFunc::ChangeLayer(Obj, layer);
}

void GMView::RegisterType() {
    RegisterWindowView<GMView>()
        .Field("Obj", &GMView::Obj)
        .Field("CloseBtn", &GMView::CloseBtn)
        .Field("Main", &GMView::Main);
}

}  // namespace naval
