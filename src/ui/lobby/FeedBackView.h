#pragma once

#include "app/windows/WindowView.h"

namespace naval {

class InputField;

// The feedback window: a text to send to the team.
class FeedBackView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "FeedBackView";

    GameObject* Mask = nullptr;
    GameObject* SendBtn = nullptr;
    GameObject* CloseBtn = nullptr;
    InputField* Input = nullptr;

    static void RegisterType();
};

}  // namespace naval
