#pragma once

// What the guide's step driver and events do to the windows of the scene: the
// window manager's opening, toggling and closing by view class name, the
// controls below the battle canvas, and the signals they send. The app
// installs the one of the scene's window manager and signal bridge; tests put
// their own in its place.

#include <string>

#include "platform/di/Boxed.h"

namespace naval {

class RectTransform;

class IGuideScreen {
  public:
    virtual ~IGuideScreen() = default;

    // By view class name ("NRightDownView"); open means loaded and shown.
    virtual bool IsOpen(const std::string& viewClass) = 0;
    // False when the window could not be opened.
    virtual bool Open(const std::string& viewClass, ArgList args) = 0;
    // Opens a window that is not loaded, hides a shown one, shows a hidden one.
    virtual void Toggle(const std::string& viewClass) = 0;
    virtual void Close(const std::string& viewClass) = 0;

    // The control at this path (child names separated by "/") below the
    // battle canvas, or null.
    virtual RectTransform* FindControl(const std::string& path) = 0;

    // The open highlight window highlights the control for this event.
    virtual void OpenNoviceGuideSign(RectTransform* control, int eventId) = 0;
    // The HUD rebuilds from the hero's flags.
    virtual void SendRoleInit() = 0;
    // The lobby hears that the tutorial is done.
    virtual void SendNoviceDone() = 0;
    // The battle's touch joystick on or off.
    virtual void SetJoystick(bool enabled) = 0;

    // The installed screen (one without windows when none was installed).
    static IGuideScreen& Current();
    static void Install(IGuideScreen* screen);
};

}  // namespace naval
