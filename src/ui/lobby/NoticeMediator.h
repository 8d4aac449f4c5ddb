#pragma once

#include <string>

#include "app/windows/WindowMediator.h"
#include "lobby/commands/LobbySignals.h"
#include "ui/lobby/ReplyWatch.h"

namespace naval {

class NoticeView;

// Fetches the server's statement and shows it as plain text.
class NoticeMediator final : public WindowMediator {
  public:
    NoticeView* view = nullptr;
    SystemStatementRequestSignal* systemStatementRequestSignal = nullptr;
    SystemStatementResponseSignal* systemStatementResponseSignal = nullptr;
    LobbyErrorSignal* lobbyErrorSignal = nullptr;

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::PopUI; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override;
    void OnHide() override {}

    void GetNotice();
    void SetNotice(const IResponseBase& reply);
    void Close();

    // "\n" typed as two characters becomes a line break, every space an ideographic space.
    static std::string NoticeText(const std::string& content);
    static constexpr float kMinTextHeight = 625.0f;

  private:
    ReplyWatch watch_;
    ListenerId response_ = 0;
};

}  // namespace naval
