#pragma once

#include "app/windows/WindowView.h"

namespace naval {

class Button;
class GM_MainView;

// The developer command window: the harbour page (the battle page belongs to the battle screens).
class GMView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "GMView";

    GameObject* Obj = nullptr;
    Button* CloseBtn = nullptr;
    GM_MainView* Main = nullptr;

    // The render layer of the content and everything below it.
    void ChangeLayer(int layer);
    static void RegisterType();
};

}  // namespace naval
