#pragma once

#include "app/windows/UIView.h"

namespace naval {

class Button;
class InputField;
class Scrollbar;
class Text;

// The world chat panel of the islands window.
class ChatView final : public UIView {
  public:
    Button* SendBtn = nullptr;
    InputField* Input = nullptr;
    Text* Content = nullptr;
    Scrollbar* Scrollbar_ = nullptr;

    static void RegisterType();
};

}  // namespace naval
