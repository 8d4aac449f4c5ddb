#pragma once

// A desktop player's Esc over the windows (the map of platform/input/DesktopKeys): it closes the
// topmost open window that has a close control, as a touch on that control does, so each window
// closes its own way; with none to close it runs the scene's fallback (in a battle: the settings).
// An Esc that ends the edit of a text field does only that.

#include <functional>
#include <string_view>

#include "platform/engine/Component.h"

namespace naval {

class GameObject;

class WindowKeys final : public Component {
  public:
    // What Esc does when no open window can be closed; none by default.
    std::function<void()> fallback;

    // The close control of the topmost open window of the current window manager; null when no
    // open window shows one.
    static GameObject* TopmostClose();
    // Whether a child of that name is a window's close control.
    static bool IsCloseName(std::string_view name);
    // One press of Esc: the close control's touch, else the fallback; false when neither ran.
    bool Back();

  protected:
    void Update() override;
};

}  // namespace naval
