#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/di/Signal.h"

namespace naval {

class Component;
class LobbyErrorSignal;

// What a window does while it waits for a lobby reply: an error reply to its
// request, or no reply within kWaitSeconds, is told to the player as a
// floating message and ends the wait, so the window never waits for ever.
// The lobby client drops a request unanswered after 3 s without calling back,
// so the wait has to be kept here.
class ReplyWatch {
  public:
    static constexpr float kWaitSeconds = 5.0f;
    static constexpr const char* kFailed = "请求失败：";
    static constexpr const char* kNoAnswer = "服务器没有回应，请稍后再试";

    ReplyWatch() = default;
    ReplyWatch(const ReplyWatch&) = delete;
    ReplyWatch& operator=(const ReplyWatch&) = delete;
    ~ReplyWatch() { Detach(); }

    // `owner` runs the time-out on its delayed calls; `onFail` runs after the message.
    void Attach(Component* owner, LobbyErrorSignal* errors, std::function<void()> onFail = {});
    void Detach();

    // Waits for the reply to a request of this message id (a new wait replaces the old).
    void Begin(std::int32_t messageId);
    // The reply came.
    void End();
    bool waiting() const { return messageId_ != 0; }

  private:
    void Fail(const std::string& text);

    Component* owner_ = nullptr;
    LobbyErrorSignal* errors_ = nullptr;
    ListenerId listener_ = 0;
    std::function<void()> onFail_;
    std::int32_t messageId_ = 0;
    std::string key_;
};

}  // namespace naval
