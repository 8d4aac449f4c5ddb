/*
 * A request id is held while the owner's delayed call and the error listener race to end the wait;
 * whichever comes first goes through Fail, and End cancels the delayed call.
 */
#include "ui/lobby/ReplyWatch.h"

#include "lobby/commands/LobbySignals.h"
#include "platform/engine/Component.h"
#include "ui/lobby/HarbourMessage.h"

namespace naval {

void ReplyWatch::Attach(Component* owner, LobbyErrorSignal* errors, std::function<void()> onFail) {
    Detach();
    owner_ = owner;
    errors_ = errors;
    onFail_ = std::move(onFail);
    // The address makes the key differ between live watches, so cancelling on a shared owner
    // leaves the other watches' calls alone.
    key_ = "reply-watch-" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
    if (errors_ != nullptr)
        listener_ = errors_->AddListener([this](const std::int32_t& id, const std::string& text) {
            if (waiting() && id == messageId_) Fail(kFailed + text);
        });
}

void ReplyWatch::Detach() {
    // End needs owner_ to cancel the pending call, so it runs before the pointers are cleared.
    End();
    if (errors_ != nullptr) errors_->RemoveListener(listener_);
    errors_ = nullptr;
    listener_ = 0;
    owner_ = nullptr;
}

void ReplyWatch::Begin(std::int32_t messageId) {
    End();
    messageId_ = messageId;
    if (owner_ != nullptr) owner_->Invoke([this] { Fail(kNoAnswer); }, kWaitSeconds, key_);
}

void ReplyWatch::End() {
    if (waiting() && owner_ != nullptr) owner_->CancelInvoke(key_);
    messageId_ = 0;
}

void ReplyWatch::Fail(const std::string& text) {
    // Ending first lets onFail_ call Begin for a new request without that wait being cleared here.
    End();
    HarbourMessage::Show(text);
    if (onFail_) onFail_();
}

}  // namespace naval
