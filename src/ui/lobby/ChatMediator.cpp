#include "ui/lobby/ChatMediator.h"

#include <algorithm>
#include <cctype>

#include "app/DeveloperMode.h"
#include "battle/loop/replay/ReadMode.h"
#include "foundation/diagnostics/GameConsole.h"
#include "platform/engine/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "ui/lobby/ChatView.h"

namespace naval {

namespace {

// The first `limit` characters of a UTF-8 text and "…" when there were more;
// a cut never splits a character.
std::string CutLine(std::string line, std::size_t limit) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) continue;  // inside a character
        if (chars == limit) {
            line.resize(i);
            return line + "…";
        }
        ++chars;
    }
    return line;
}

}  // namespace

void ChatMediator::Inject(Injector& in) {
    UIMediator::Inject(in);
    in(view)(sendChatRequestSignal)(addChatContentSignal);
}

void ChatMediator::OnRegister() {
    if (addChatContentSignal != nullptr)
        add_ = addChatContentSignal->AddListener([this](const IResponseBase& r) { AddChatContent(r); });
    if (view != nullptr && view->SendBtn != nullptr)
        send_ = view->SendBtn->onClick.AddListener([this] { SendChat(); });
    // Enter sends the line as the send button does.
    if (view != nullptr && view->Input != nullptr)
        submit_ = view->Input->onSubmit.AddListener([this](const std::string&) { SendChat(); });
    // Lines come from other players: shown as typed.
    if (view != nullptr && view->Content != nullptr) view->Content->SetSupportRichText(false);
}

void ChatMediator::OnRemove() {
    if (addChatContentSignal != nullptr) addChatContentSignal->RemoveListener(add_);
    if (view != nullptr && view->SendBtn != nullptr) view->SendBtn->onClick.RemoveListener(send_);
    if (view != nullptr && view->Input != nullptr) view->Input->onSubmit.RemoveListener(submit_);
    CancelInvoke(kScrollKey);
}

void ChatMediator::SendChat() {
    CancelInvoke(kScrollKey);
    scrollPending_ = false;
    if (view == nullptr || view->Input == nullptr) return;
    const std::string text = view->Input->text();
    if (!text.empty() && !CheckLocalCommand(text) && sendChatRequestSignal != nullptr) {
        lobby::SendChatReq req;
        req.set_roomname(kRoom);
        req.set_content(text);
        sendChatRequestSignal->Dispatch(IRequestBase(req));
    }
    view->Input->SetText("");
}

bool ChatMediator::CheckLocalCommand(const std::string& text) {
    if (!DeveloperMode::Enabled()) return false;
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "replay") {
        // The replay player lives only in a developer run; the HUD draws its panel.
        if (ReadMode* player = ReadMode::Instance())
            player->ToggleGUI();
        else
            Debug::Log("录像面板不可用");
        return true;
    }
    if (lower == "data") {
        GameConsole::showGUI = !GameConsole::showGUI;
        return true;
    }
    return false;
}

void ChatMediator::AddChatContent(const IResponseBase& push) {
    const auto* line = push.As<lobby::ReceiveChatRes>();
    if (line == nullptr) return;
    // Lines come from any player: one line of any length must not flood the panel.
    _contentList.push_back(CutLine(line->rolename() + ":" + line->content(), kMaxLineLength));
    SetChatConent();
}

void ChatMediator::SetChatConent() {
    if (_conentIndex >= _contentList.size()) return;
    _conentIndex = _contentList.size();
    // Only the newest kMaxLines stay, in the list and on screen.
    while (_contentList.size() > kMaxLines) _contentList.pop_front();
    _conentIndex = _contentList.size();
    _chatConent.clear();
    for (const std::string& l : _contentList) _chatConent += l + "\n";
    if (view != nullptr && view->Content != nullptr) view->Content->SetText(_chatConent);
    CancelInvoke(kScrollKey);
    scrollPending_ = true;
    Invoke([this] { SetScrollBar(); }, kScrollDelay, kScrollKey);
}

void ChatMediator::SetScrollBar() {
    scrollPending_ = false;
    if (view != nullptr && view->Scrollbar_ != nullptr) view->Scrollbar_->SetValue(0.0f);
}

}  // namespace naval
