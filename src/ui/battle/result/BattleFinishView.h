#pragma once

#include "app/windows/WindowView.h"

namespace naval {

class Button;
class GameObject;
class Text;

// The battle result: victory or defeat, the reward panel and the full-screen
// touch area that leaves the battle. The template sets every reference; each
// is optional.
class BattleFinishView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "BattleFinishView";

    GameObject* Victory = nullptr;
    GameObject* Defeat = nullptr;
    GameObject* MaskObj = nullptr;
    Button* MaskBtn = nullptr;
    Text* MaskTip = nullptr;
    GameObject* RewardObj = nullptr;
    Text* Gold = nullptr;
    Text* Exp = nullptr;

    // Nothing shown yet and the touch area off.
    void Init();

    static void RegisterType();
};

}  // namespace naval
