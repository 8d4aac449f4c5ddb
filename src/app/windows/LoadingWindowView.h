#pragma once

#include "app/windows/WindowView.h"

namespace naval {

class Slider;
class Text;

// The loading window's controls: the bar, its percentage and the version.
class LoadingWindowView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "LoadingWindowView";

    Slider* progressUI = nullptr;
    Text* progressValue = nullptr;
    Text* VerTest = nullptr;

    // Finds "Slider", "ProgressText" and "VerText" and shows the version.
    void init();
    // Bar at value / 100; the text the value cut to a whole number and "%".
    void SetProgressValue(float value);
    // Closes the window; with no window manager holding it, removes it directly.
    void Finish();

    static void RegisterType();
};

}  // namespace naval
