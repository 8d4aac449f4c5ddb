#pragma once

#include "app/windows/WindowView.h"

namespace naval {

class Text;

// The match waiting window: the match size, the wait clock and the leave button.
class MatchWaitingView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "MatchWaitingView";

    GameObject* Go = nullptr;
    GameObject* CloseBtn = nullptr;
    Text* MatchNum = nullptr;
    Text* WaitTime = nullptr;

    // Hides the panel until the server takes the request.
    void init() {
        if (Go != nullptr) Go->SetActive(false);
    }
    static void RegisterType();
};

}  // namespace naval
