#pragma once

#include <string>

#include "math/FInt.h"
#include "platform/di/Command.h"

namespace naval {

// Changes scene: records the target's war level, then switches directly
// (no window manager, or synLoad false) or opens the loading window with the
// final scene name and clears the scene's windows except the carried ones.
class LoadSceneCommand final : public Command {
  public:
    std::string sceneName;
    bool synLoad = false;
    FInt b_Issue;

    void Inject(Injector& in) override { in(sceneName)(synLoad)(b_Issue); }
    void Execute() override;
};

}  // namespace naval
