#pragma once

#include "app/windows/WindowView.h"

namespace naval {

class Button;

// The lost-connection box: retry the connect, or leave the game.
class NetLossboxView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "NetLossboxView";

    Button* ExitButton = nullptr;
    Button* ReTryButton = nullptr;

    // Finds the buttons "Close" and "ReTry".
    void init();
};

}  // namespace naval
