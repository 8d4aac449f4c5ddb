/*
 * Drives the older lobby window from button clicks and server signals. OnRegister adds the
 * listeners and then starts the connect, whose outcome comes back through ConnectServerDone.
 * SetLoginUIState switches between the spinner and the lost-connection box, and SetLoginState
 * switches the match button between ready and waiting, joining or leaving the queue on the way.
 * Replies arrive as IResponseBase, and each handler casts to its own message type and ignores a
 * mismatch. Handlers use view without a check, since OnRegister adds none when it is null.
 */
#include "ui/lobby/NewLobbyUIMediator.h"

#include <algorithm>
#include <cctype>

#include "app/DeveloperMode.h"
#include "battle/loop/replay/ReadMode.h"
#include "app/windows/UIManager.h"
#include "lobby/commands/RoleInformation.h"
#include "lobby/net/CommandBuilder.h"
#include "lobby/net/NetworkScript.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Quaternion.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "ui/lobby/NetLossboxView.h"
#include "ui/lobby/NoticeMediator.h"

namespace naval {

namespace {

// Names of the timed calls: each is started under its name and cancelled by it, so both places
// have to use the same constant.
constexpr const char* kSpin = "LoadingAni";
constexpr const char* kDots = "PointOpen";
constexpr const char* kScroll = "SetScrollBar";

// Both overloads accept null, so a window layout without some of these objects still works.
void Show(GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}
void Show(Image* image, bool on) {
    if (image != nullptr) image->gameObject()->SetActive(on);
}

}  // namespace

void NewLobbyUIMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    // A signal field left out of this chain stays null, and its listener or request is then
    // skipped without a message.
    in(view)(roleInformation)(qiuckMatchRequestSignal)(exitMatchRequestSignal)(connectServerRequestSignal)(connectServerResponseSignal)(loginResponseSignal)(systemStatementRequestSignal)(feedbackRequestSignal)(sendChatRequestSignal)(addChatContentSignal)(systemStatementResponseSignal)(selectRoleResponseSignal)(qiuckMatchResponseSignal)(lobbyErrorSignal);
}

void NewLobbyUIMediator::OnRegister() {
    if (view == nullptr) return;
    view->init();
    // Puts the window in the ready state without touching the queue, unless StartPiPet says a wait
    // was running.
    SetLoginState(LoginButtonState::Normal);
    Show(view->PlayerIdeaView, false);
    // Adds the listener and records button and id together, so OnRemove can undo them all in one
    // loop.
    auto click = [this](Button* b, std::function<void()> fn) {
        if (b != nullptr) clicks_.emplace_back(b, b->onClick.AddListener(std::move(fn)));
    };
    click(view->StartButton, [this] { PiPeiButtonEvent(); });
    // Start and stop share one toggle; the current state decides what a click does.
    click(view->StopPiPeiButton, [this] { PiPeiButtonEvent(); });
    auto listen = [this](auto* signal, auto fn) {
        // Takes any signal type, with or without an argument; null signals are skipped and leave
        // nothing to remove.
        if (signal != nullptr) listeners_.emplace_back(signal, signal->AddListener(std::move(fn)));
    };
    listen(connectServerResponseSignal, [this](const bool& ok) { ConnectServerDone(ok); });
    listen(loginResponseSignal, [this](const IResponseBase& r) { FulfillLoginRequest(r); });
    listen(addChatContentSignal, [this](const IResponseBase& r) { AddChatValue(r); });
    listen(systemStatementResponseSignal, [this](const IResponseBase& r) { SetNotice(r); });
    listen(connectServerRequestSignal, [this] { ConnectServer(); });
    watch_.Attach(this, lobbyErrorSignal);
    // Comes after the connect listeners above, because its request goes through
    // connectServerRequestSignal, and ConnectServer must already be listening to start the
    // spinner.
    CallConnectServer();
    click(view->ChatSendButton, [this] { SendChat(); });
    // Enter sends the line as the send button does.
    if (view->ChatInputField != nullptr)
        submit_ = view->ChatInputField->onSubmit.AddListener([this](const std::string&) { SendChat(); });
    click(view->IdeaViewSendButton, [this] { SendPlayerIdea(); });
    click(view->IdeaViewCloseButton, [this] { ClosePlayerIdeaView(); });
    click(view->IdeaButton, [this] { OpenPlayerIdeaView(); });
    listen(qiuckMatchResponseSignal, [this](const IResponseBase& r) { SetPiPeiPlayerCount(r); });
    listen(selectRoleResponseSignal, [this](const IResponseBase& r) { SetPlayerIdText(r); });
    // Lines and the notice come from outside: shown as typed.
    if (view->ChatConentText != nullptr) view->ChatConentText->SetSupportRichText(false);
    if (view->NoticeText != nullptr) view->NoticeText->SetSupportRichText(false);
}

// Takes back what OnRegister added. The lists are cleared as well, so a later OnRegister starts
// empty and no id is removed twice.
void NewLobbyUIMediator::OnRemove() {
    for (auto& [button, id] : clicks_) button->onClick.RemoveListener(id);
    clicks_.clear();
    if (view != nullptr && view->ChatInputField != nullptr) view->ChatInputField->onSubmit.RemoveListener(submit_);
    for (auto& [signal, id] : listeners_) signal->RemoveListener(id);
    listeners_.clear();
    watch_.Detach();
}

void NewLobbyUIMediator::CallConnectServer() {
    NetworkScript* net = NetworkScript::Instance();
    // Without an open socket this only sends the request, and the rest follows from the signals.
    // With one open, no connect reply is awaited, so the role name and notice are filled in from
    // the stored role information.
    if (net == nullptr || !net->IsClientSocketOpen()) {
        if (connectServerRequestSignal != nullptr) connectServerRequestSignal->Dispatch();
        return;
    }
    CancelInvoke(kSpin);
    Show(view->LoadingObj, false);
    if (roleInformation != nullptr && roleInformation->HasRole() && view->PlayerIdText != nullptr)
        view->PlayerIdText->SetText(roleInformation->RoleName());
    if (roleInformation != nullptr && view->NoticeText != nullptr)
        view->NoticeText->SetText(NoticeMediator::NoticeText(roleInformation->SystemStatement));
}

// Also runs when the retry button of the lost-connection box sends the request, so a retry brings
// the spinner back and closes the box.
void NewLobbyUIMediator::ConnectServer() {
    SetLoginUIState(0);
}

// State 0 is connecting; any other value is treated as lost. LoadingObj is shown in both cases,
// but the spinning image only while connecting.
void NewLobbyUIMediator::SetLoginUIState(int state) {
    Debug::Log(std::string("state : ") + (state == 0 ? "Login" : "LoginLoss"));
    Show(view->LoadingObj, true);
    UIManager* windows = UIManager::Instance();
    if (state == 0) {
        Show(view->LoadingTex, true);
        if (windows != nullptr && windows->IsOpen<NetLossboxView>()) windows->CloseWindow<NetLossboxView>();
        // Cancelled before it is started, so repeated connect requests do not stack several timers
        // and speed up the spin.
        CancelInvoke(kSpin);
        InvokeRepeating([this] { LoadingAni(); }, 0.0f, 0.1f, kSpin);
    } else {
        CancelInvoke(kSpin);
        Show(view->LoadingTex, false);
        if (windows != nullptr) windows->OpenWindow<NetLossboxView>();
    }
}

void NewLobbyUIMediator::LoadingAni() {
    // At 40 degrees every 0.1 seconds, nine steps make 360 degrees, a full turn in 0.9 seconds.
    z -= 40.0f;
    if (view->LoadingTex != nullptr)
        view->LoadingTex->transform()->SetRotation(Quaternion::Euler(0.0f, 0.0f, z));
}

// A failure goes to the lost state and stops there. A success clears the spinner and the box, then
// asks for the notice, which SetNotice fills in when the reply comes.
void NewLobbyUIMediator::ConnectServerDone(bool success) {
    if (!success) {
        SetLoginUIState(1);
        return;
    }
    CancelInvoke(kSpin);
    Show(view->LoadingObj, false);
    UIManager* windows = UIManager::Instance();
    if (windows != nullptr && windows->IsOpen<NetLossboxView>()) windows->CloseWindow<NetLossboxView>();
    if (systemStatementRequestSignal != nullptr)
        systemStatementRequestSignal->Dispatch(IRequestBase(lobby::SystemStatementReq()));
}

// Only logs the account id and the number of roles; nothing in the window changes.
void NewLobbyUIMediator::FulfillLoginRequest(const IResponseBase& reply) {
    if (const auto* res = reply.As<lobby::LoginRes>())
        Debug::Log("LoginRes id:" + std::to_string(res->accountid()) +
                   "  Roles:" + std::to_string(res->allroles_size()));
}

void NewLobbyUIMediator::SetPlayerIdText(const IResponseBase& reply) {
    const auto* res = reply.As<lobby::SelectRoleRes>();
    if (res != nullptr && view->PlayerIdText != nullptr)
        view->PlayerIdText->SetText(res->roleinfores().rolename());
}

// Turns the state over: Normal becomes Wait, Wait becomes Normal. The side effects are left to
// SetLoginState.
void NewLobbyUIMediator::PiPeiButtonEvent() {
    const bool waiting = view->loginButtonState == LoginButtonState::Wait;
    view->loginButtonState = waiting ? LoginButtonState::Normal : LoginButtonState::Wait;
    SetLoginState(view->loginButtonState);
}

// Entering Wait swaps the signs, sends the match request, starts the dots and locks the start
// button, which leaves the stop button to end the wait. Any other state undoes this.
void NewLobbyUIMediator::SetLoginState(LoginButtonState state) {
    view->loginButtonState = state;
    if (state == LoginButtonState::Wait) {
        Show(view->peibeizhandou, false);
        Show(view->pipeizhong, true);
        Show(view->TimerObj, true);
        QuickMatch();
        // Stops a dot timer left from before, so only one adds dots; the first dot appears after
        // one second.
        CancelInvoke(kDots);
        InvokeRepeating([this] { PointOpen(); }, 1.0f, 1.0f, kDots);
        if (view->StartButton != nullptr) view->StartButton->SetInteractable(false);
        view->StartPiPet = true;
        return;
    }
    // Read from StartPiPet, not from loginButtonState, which PiPeiButtonEvent and the line above
    // have already overwritten. It is false on the first call from OnRegister, so no exit request
    // goes out for a queue never joined.
    const bool wasWaiting = view->StartPiPet;
    CancelInvoke(kDots);
    Show(view->peibeizhandou, true);
    Show(view->pipeizhong, false);
    Show(view->TimerObj, false);
    PointClose();
    if (view->StartButton != nullptr) view->StartButton->SetInteractable(true);
    view->StartPiPet = false;
    // Leaving the wait leaves the queue too, or the server would still match this player.
    if (wasWaiting) {
        // The watch ends first, since no match reply is awaited any more once the player leaves.
        watch_.End();
        if (exitMatchRequestSignal != nullptr)
            exitMatchRequestSignal->Dispatch(IRequestBase(lobby::ExitMatchReq()));
    }
}

void NewLobbyUIMediator::QuickMatch() {
    if (qiuckMatchRequestSignal == nullptr) return;
    lobby::QiuckMatchReq req;
    req.set_roomtype(1);
    req.set_shipid(kShipId);
    // Begun before the dispatch, so a reply handled during the dispatch finds the watch running
    // and can end it.
    watch_.Begin(CommandBuilder::MessageId(req));
    qiuckMatchRequestSignal->Dispatch(IRequestBase(req));
}

// Shows one more dot per tick. With three points, ticks 0, 1 and 2 light them in turn, and on the
// fourth i is 3, equal to the size, so all go dark and the count restarts at 0.
void NewLobbyUIMediator::PointOpen() {
    const int i = pointopenindex % 4;
    if (i == static_cast<int>(view->points.size())) {
        PointClose();
        return;
    }
    Show(view->points[static_cast<std::size_t>(i)], true);
    ++pointopenindex;
}

// Resetting the index with the images keeps the two in step, so the next round begins with the
// first dot.
void NewLobbyUIMediator::PointClose() {
    for (Image* p : view->points) Show(p, false);
    pointopenindex = 0;
}

void NewLobbyUIMediator::SetPiPeiPlayerCount(const IResponseBase& reply) {
    const auto* res = reply.As<lobby::QiuckMatchRes>();
    if (res == nullptr) return;
    // The reply has come, so the watch is over, even if the title text is missing.
    watch_.End();
    const std::string n = std::to_string(res->teamnum());
    // Both sides have the same size: a teamnum of 1 gives "匹配:1V1".
    if (view->PiPeiTitleText != nullptr) view->PiPeiTitleText->SetText("匹配:" + n + "V" + n);
}

// Empty lines and local commands are not sent. The field is cleared in each of these cases, so a
// command does not stay in it either.
void NewLobbyUIMediator::SendChat() {
    if (view->ChatInputField == nullptr) return;
    const std::string text = view->ChatInputField->text();
    if (!text.empty() && !CheckLocalCommand(text) && sendChatRequestSignal != nullptr) {
        lobby::SendChatReq req;
        req.set_roomname("WorldChannel");
        req.set_content(text);
        sendChatRequestSignal->Dispatch(IRequestBase(req));
    }
    view->ChatInputField->SetText("");
}

// Returns true if the text was a command and must not go to the chat. Outside developer mode it
// returns false at once, so "replay" is then sent as an ordinary line.
bool NewLobbyUIMediator::CheckLocalCommand(const std::string& text) {
    if (!DeveloperMode::Enabled()) return false;
    std::string lower = text;
    // Lower-cased so that "Replay" matches too. The parameter is unsigned char because tolower is
    // undefined for negative values, which bytes of non-ASCII text can be as plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The whole line has to match; "replay 1" is ordinary chat.
    if (lower != "replay") return false;
    // The replay player lives only in a developer run; the HUD draws its panel.
    if (ReadMode* player = ReadMode::Instance())
        player->ToggleGUI();
    else
        Debug::Log("录像面板不可用");
    // True even without a replay player, so the typed command is not sent to the world chat.
    return true;
}

void NewLobbyUIMediator::AddChatValue(const IResponseBase& push) {
    const auto* line = push.As<lobby::ReceiveChatRes>();
    if (line == nullptr) return;
    // Stored as "name:content", the form in which it is shown.
    ChatStringList.push_back(line->rolename() + ":" + line->content());
    SetChatConentText();
}

void NewLobbyUIMediator::SetChatConentText() {
    // ConentIndex is the list size at the last rebuild, so the text is rebuilt only if a line has
    // been added since.
    if (ConentIndex >= ChatStringList.size()) return;
    // Only the newest kMaxLines stay, in the list and on screen.
    while (ChatStringList.size() > kMaxLines) ChatStringList.pop_front();
    // Taken after the trimming. With 100 lines kept it is 100; the next line makes 101, which
    // passes the check above, and one old line is dropped to return to 100. Taken before, it would
    // be 101 and block the next line.
    ConentIndex = ChatStringList.size();
    ChatConentStringValue.clear();
    for (const std::string& l : ChatStringList) ChatConentStringValue += l + "\n";
    if (view->ChatConentText != nullptr) view->ChatConentText->SetText(ChatConentStringValue);
    if (view->ChatScrollbar != nullptr)
        Debug::Log("view.ChatScrollbar.value : " + std::to_string(view->ChatScrollbar->value()));
    // Each new line restarts the delay, so a burst of lines leads to one scroll, 0.3 seconds after
    // the last.
    CancelInvoke(kScroll);
    Invoke([this] { SetScrollBar(); }, 0.3f, kScroll);
}

void NewLobbyUIMediator::SetScrollBar() {
    if (view->ChatScrollbar != nullptr) view->ChatScrollbar->SetValue(0.0f);
}

// Formats through the same NoticeText as CallConnectServer, so a fresh notice and a stored one
// look alike.
void NewLobbyUIMediator::SetNotice(const IResponseBase& reply) {
    const auto* res = reply.As<lobby::SystemStatementRes>();
    if (res != nullptr && view->NoticeText != nullptr)
        view->NoticeText->SetText(NoticeMediator::NoticeText(res->content()));
}

void NewLobbyUIMediator::OpenPlayerIdeaView() {
    Show(view->PlayerIdeaView, true);
}

void NewLobbyUIMediator::ClosePlayerIdeaView() {
    Show(view->PlayerIdeaView, false);
}

void NewLobbyUIMediator::SendPlayerIdea() {
    if (view->IdeaViewInputField == nullptr) return;
    if (feedbackRequestSignal != nullptr) {
        lobby::FeedbackReq req;
        // Read before the field is cleared below. Sending leaves the panel open; only the close
        // button hides it.
        req.set_content(view->IdeaViewInputField->text());
        feedbackRequestSignal->Dispatch(IRequestBase(req));
    }
    view->IdeaViewInputField->SetText("");
}

}  // namespace naval
