#pragma once

#include "app/windows/UIMediator.h"
#include "app/windows/WindowsLayer.h"

namespace naval {

// Base of every window's mediator: names the layer the window sits in and
// reacts to being shown and hidden.
class WindowMediator : public UIMediator {
  public:
    virtual WindowsLayer getWindowsLayer() const = 0;
    // False keeps the window across a scene change.
    virtual bool NeedDestroyWindow() const { return true; }
    // Rebuilds the layout under the window's rectangle, twice.
    virtual void ForcedRefresh();
    // Before every show: OnShow, then ForcedRefresh.
    virtual void OnBeforeShow();
    virtual void OnShow() = 0;
    virtual void OnHide() = 0;
};

}  // namespace naval
