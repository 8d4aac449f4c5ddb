#pragma once

#include <string>

namespace naval {

class WindowMediator;
class WindowView;

// One entry of the window registry. The view and mediator pointers are
// cleared when the window's object goes, so a record never points at a
// freed view.
struct UIWindowsState {
    UIWindowsState() = default;
    // Also writes the instance name into the view.
    UIWindowsState(std::string resourceName, std::string instanceName, WindowView* view,
                   WindowMediator* mediator);

    std::string ResourceName;
    std::string InstanceName;
    WindowView* UIWindowView = nullptr;
    WindowMediator* UIWindowMediator = nullptr;
};

}  // namespace naval
