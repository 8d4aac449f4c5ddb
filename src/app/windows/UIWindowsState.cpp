/*
 * Builds a window's registry record and, when there is a view, gives it the same instance name.
 */
#include "app/windows/UIWindowsState.h"

#include "app/windows/WindowView.h"

namespace naval {

UIWindowsState::UIWindowsState(std::string resourceName, std::string instanceName, WindowView* view,
                               WindowMediator* mediator)
    : ResourceName(std::move(resourceName)),
      InstanceName(std::move(instanceName)),
      UIWindowView(view),
      UIWindowMediator(mediator) {
    // Reads the member, as the parameter has already been moved from.
    if (UIWindowView != nullptr) UIWindowView->InstanceName = InstanceName;
}

}  // namespace naval
