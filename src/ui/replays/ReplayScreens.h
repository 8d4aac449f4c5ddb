#pragma once

// The harbour's replay list: its window, and its button on the function bar. A row's Play goes
// to the player the client installs (the replay viewer); without one the list says how to play
// the file instead.

#include <filesystem>
#include <functional>
#include <string>

#include "ui/lobby/FunctionBtnBase.h"

namespace naval {

class ReplayScreens {
  public:
    // Opens `file` for watching; false with `error` (shown in the list) when it cannot.
    using Player = std::function<bool(const std::filesystem::path& file, std::string& error)>;

    // The window's view and mediator and the button's component; after HarbourScreens::Register.
    static void Register();
    static void SetPlayer(Player player);
    static const Player& GetPlayer();
};

// Opens the replay list.
class ReplaysBtn final : public FunctionBtnBase {
  public:
    void OnClick(GameObject* clicked) override;
};

}  // namespace naval
