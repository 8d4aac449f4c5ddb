#pragma once

#include "app/windows/WindowView.h"

namespace naval {

class Text;

// The function bar: network, battery, settings and mail buttons, the coin counter and the version.
class PublicFuncView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "PublicFuncView";

    GameObject* Network = nullptr;
    GameObject* Battery = nullptr;
    GameObject* Option = nullptr;
    GameObject* MailBox = nullptr;
    GameObject* Gold = nullptr;
    Text* Version = nullptr;

    static void RegisterType();
};

}  // namespace naval
