/*
 * Asks the server for its statement as soon as the window is registered and puts the reply into
 * the view as plain text. The request starts a ReplyWatch, and a reply of the right type ends it.
 * Text passes through NoticeText before display, and the label's height is then fitted to it.
 * OnRemove undoes what OnRegister set up.
 */
#include "ui/lobby/NoticeMediator.h"

#include <algorithm>

#include "app/windows/CorvaneExtensions.h"
#include "app/windows/UIButtonTrigger.h"
#include "lobby/net/CommandBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/lobby/ModelButtonControl.h"
#include "ui/lobby/NoticeView.h"

namespace naval {

std::string NoticeMediator::NoticeText(const std::string& content) {
    std::string out;
    for (std::size_t i = 0; i < content.size(); ++i) {
        // The bounds test comes before the look ahead, so a backslash at the very end is copied as
        // it is, as is one before any other letter. Working byte by byte is fine for UTF-8, where
        // no part of a multi-byte character equals a backslash or a space.
        if (content[i] == '\\' && i + 1 < content.size() && content[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else if (content[i] == ' ') {
            out += "\u3000";
        } else {
            out += content[i];
        }
    }
    return out;
}

void NoticeMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view)(systemStatementRequestSignal)(systemStatementResponseSignal)(lobbyErrorSignal);
}

void NoticeMediator::OnRegister() {
    ModelButtonControl::ToggleCheckIfPresent(false, 0);
    if (view != nullptr) {
        view->Init();
        for (GameObject* go : {view->CloseBtn, view->MaskBtn})
            if (go != nullptr) UIButtonTrigger::Get(go)->onClick = [this](GameObject*) { Close(); };
    }
    if (systemStatementResponseSignal != nullptr)
        response_ =
            systemStatementResponseSignal->AddListener([this](const IResponseBase& r) { SetNotice(r); });
    watch_.Attach(this, lobbyErrorSignal);
    // Comes last: the listener and the watch must be in place before the request leaves, or an
    // early reply would be missed.
    GetNotice();
}

void NoticeMediator::OnRemove() {
    // The click handlers hold this mediator's pointer, so they are cleared before it goes away.
    if (view != nullptr)
        for (GameObject* go : {view->CloseBtn, view->MaskBtn})
            if (go != nullptr) UIButtonTrigger::Get(go)->onClick = nullptr;
    if (systemStatementResponseSignal != nullptr) systemStatementResponseSignal->RemoveListener(response_);
    watch_.Detach();
    ModelButtonControl::ToggleCheckIfPresent(true, 0);
}

void NoticeMediator::OnShow() {
    if (view != nullptr) view->ToPlayAnim(true);
}

void NoticeMediator::GetNotice() {
    if (systemStatementRequestSignal == nullptr) return;
    const lobby::SystemStatementReq req;
    // Begun before the dispatch, so that a reply arriving during it finds the watch already
    // running.
    watch_.Begin(CommandBuilder::MessageId(req));
    systemStatementRequestSignal->Dispatch(IRequestBase(req));
}

void NoticeMediator::SetNotice(const IResponseBase& reply) {
    const auto* res = reply.As<lobby::SystemStatementRes>();
    if (res == nullptr) return;
    // Ends the wait even when there is no view to show the text; a reply of another type has
    // returned above and leaves the watch running.
    watch_.End();
    if (view == nullptr || view->Content == nullptr) return;
    // The server's text is shown as typed: no markup from outside.
    view->Content->SetSupportRichText(false);
    view->Content->SetText(NoticeText(res->content()));
    // Measured after the text is set, since the preferred height depends on it. A text 400 high
    // still gets 625, one 900 high gets 900.
    if (auto* rt = view->Content->gameObject()->GetComponent<RectTransform>())
        CorvaneExtensions::SetHeight(rt, std::max(view->Content->preferredHeight(), kMinTextHeight));
}

void NoticeMediator::Close() {
    if (view == nullptr) return;
    view->ToPlayAnim(false);
    view->CloseWindow();
}

}  // namespace naval
