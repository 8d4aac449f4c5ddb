/*
 * Declares the mediator of the older lobby window. Its public pointers are the view and the
 * signals filled in by Inject, and its private part holds the chat lines and what OnRemove needs
 * to undo the registration. The window's visible state lives in the view, including
 * loginButtonState and StartPiPet.
 */
#pragma once

#include <deque>
#include <string>

#include "app/contexts/AppSignals.h"
#include "app/windows/WindowMediator.h"
#include "lobby/commands/LobbySignals.h"
#include "platform/ui/UiEvent.h"
#include "ui/lobby/NewLobbyUIView.h"
#include "ui/lobby/ReplyWatch.h"

namespace naval {

class RoleInformation;

// The older lobby window: connects, shows the connection, the role, the
// notice and the world chat (as plain text, bounded), sends feedback, and
// queues for a one-against-one match; leaving the wait leaves the queue.
class NewLobbyUIMediator final : public WindowMediator {
  public:
    NewLobbyUIView* view = nullptr;
    // Source of the role name and notice when the window opens on a live connection; may be null.
    RoleInformation* roleInformation = nullptr;
    // The request signals are dispatched from here and the response signals listened to.
    // connectServerRequestSignal is both, so a connect asked for elsewhere starts the spinner too.
    QiuckMatchRequestSignal* qiuckMatchRequestSignal = nullptr;
    ExitMatchRequestSignal* exitMatchRequestSignal = nullptr;
    ConnectServerRequestSignal* connectServerRequestSignal = nullptr;
    ConnectServerResponseSignal* connectServerResponseSignal = nullptr;
    LoginResponseSignal* loginResponseSignal = nullptr;
    SystemStatementRequestSignal* systemStatementRequestSignal = nullptr;
    FeedbackRequestSignal* feedbackRequestSignal = nullptr;
    SendChatRequestSignal* sendChatRequestSignal = nullptr;
    AddChatContentSignal* addChatContentSignal = nullptr;
    SystemStatementResponseSignal* systemStatementResponseSignal = nullptr;
    SelectRoleResponseSignal* selectRoleResponseSignal = nullptr;
    QiuckMatchResponseSignal* qiuckMatchResponseSignal = nullptr;
    LobbyErrorSignal* lobbyErrorSignal = nullptr;

    // Current angle of the spinner in degrees. It is not reset between connects, so the image
    // turns on from where it stopped.
    float z = 0.0f;
    // Counts the dots lit so far in the waiting animation; PointClose sets it back to 0.
    int pointopenindex = 0;
    // The 101st line pushes out the oldest, which bounds both the list and the text rebuilt from
    // it.
    static constexpr std::size_t kMaxLines = 100;
    static constexpr int kShipId = 1001;

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Common; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override {}

    void CallConnectServer();
    void ConnectServer();
    void SetLoginUIState(int state);  // 0 connecting, 1 lost
    void LoadingAni();
    void ConnectServerDone(bool success);
    void FulfillLoginRequest(const IResponseBase& reply);
    void SetPlayerIdText(const IResponseBase& reply);
    void PiPeiButtonEvent();
    // Changes the queue as well as the look: Wait sends a match request, and leaving a running
    // wait sends the exit request.
    void SetLoginState(LoginButtonState state);
    void QuickMatch();
    void PointOpen();
    void PointClose();
    void SetPiPeiPlayerCount(const IResponseBase& reply);
    void SendChat();
    // True means the text was handled here and must not be sent.
    bool CheckLocalCommand(const std::string& text);
    void AddChatValue(const IResponseBase& push);
    void SetChatConentText();
    void SetScrollBar();
    void SetNotice(const IResponseBase& reply);
    void OpenPlayerIdeaView();
    void ClosePlayerIdeaView();
    void SendPlayerIdea();

    // Read-only view of the kept lines, oldest first.
    const std::deque<std::string>& lines() const { return ChatStringList; }

  private:
    // A deque, because lines are added at the back and dropped from the front.
    std::deque<std::string> ChatStringList;
    std::size_t ConentIndex = 0;
    std::string ChatConentStringValue;
    // Covers the match request: begun in QuickMatch, ended by the reply or by leaving the wait,
    // and detached in OnRemove.
    ReplyWatch watch_;
    // Held by the base type so that signals with different arguments fit in one list. The pointers
    // are not owned, and signals and buttons must outlive their entries here.
    std::vector<std::pair<BaseSignal*, ListenerId>> listeners_;
    std::vector<std::pair<Button*, UiEvent<>::Id>> clicks_;
    UiEvent<const std::string&>::Id submit_ = 0;
};

}  // namespace naval
