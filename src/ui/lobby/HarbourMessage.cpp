/*
 * Hands a text to the first outlet that exists at the moment of the call; the lookup is repeated
 * for each message, so nothing is kept between scenes.
 */
#include "ui/lobby/HarbourMessage.h"

#include "app/windows/MessageManager.h"
#include "app/windows/ShowMessageManager.h"
#include "platform/engine/Debug.h"

namespace naval {

void HarbourMessage::Show(const std::string& text) {
    if (MessageManager* panel = MessageManager::Instance()) {
        panel->SetMessage(text);
    } else if (ShowMessageManager* floating = ShowMessageManager::Instance()) {
        floating->ShowMessage(text, -1, false);
    } else {
        Debug::Log(text);
    }
}

}  // namespace naval
