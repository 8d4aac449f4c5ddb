/*
 * Registers the chat panel's view component and names its four widget pointers; the field called
 * "Scrollbar" fills the member Scrollbar_, the one whose name differs from its field.
 */
#include "ui/lobby/ChatView.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace naval {

void ChatView::RegisterType() {
    ComponentRegistry::Instance()
        .Register<ChatView>("ChatView")
        .Field("SendBtn", &ChatView::SendBtn)
        .Field("Input", &ChatView::Input)
        .Field("Content", &ChatView::Content)
        .Field("Scrollbar", &ChatView::Scrollbar_);
}

}  // namespace naval
