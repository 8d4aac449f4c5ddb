#pragma once

#include <deque>
#include <string>

#include "app/windows/UIMediator.h"
#include "lobby/commands/LobbySignals.h"
#include "platform/ui/UiEvent.h"

namespace naval {

class ChatView;

// Sends the typed line to the world channel and lists the lines the server
// pushes, as plain text, at most kMaxLines of them and each at most
// kMaxLineLength characters long.
class ChatMediator final : public UIMediator {
  public:
    ChatView* view = nullptr;
    SendChatRequestSignal* sendChatRequestSignal = nullptr;
    AddChatContentSignal* addChatContentSignal = nullptr;

    static constexpr std::size_t kMaxLines = 100;
    // A longer line (name and text, in characters) is cut and ends with "…".
    static constexpr std::size_t kMaxLineLength = 256;
    static constexpr float kScrollDelay = 0.3f;
    static constexpr const char* kRoom = "WorldChannel";

    void Inject(Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    void SendChat();
    // "replay" and "data" are local developer commands, and only with the developer setting.
    bool CheckLocalCommand(const std::string& text);
    void AddChatContent(const IResponseBase& push);
    void SetChatConent();
    void SetScrollBar();

    const std::deque<std::string>& lines() const { return _contentList; }
    const std::string& shown() const { return _chatConent; }
    bool scrollPending() const { return scrollPending_; }

    static constexpr const char* kScrollKey = "SetScrollBar";

  private:
    std::deque<std::string> _contentList;
    std::size_t _conentIndex = 0;
    std::string _chatConent;
    bool scrollPending_ = false;
    ListenerId add_ = 0;
    UiEvent<>::Id send_ = 0;
    UiEvent<const std::string&>::Id submit_ = 0;
};

}  // namespace naval
