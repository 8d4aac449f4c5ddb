#pragma once

#include "app/windows/CorvaneExtensions.h"
#include "app/windows/UIView.h"
#include "platform/di/Boxed.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tweener.h"

namespace naval {

// Base of every window's view: closes itself and plays the window's open
// and close style. A derived window view names itself for the window manager:
//     static constexpr const char* kViewClassName = "LoginWindowView";
class WindowView : public UIView {
  public:
    enum class WindeowStyle {
        WindeowStyle_Normal = 0,
        WindeowStyle_CenterToBig = 1,
        WindeowStyle_FromTop = 2,
        WindeowStyle_FromDown = 3,
        WindeowStyle_FromLeft = 4,
        WindeowStyle_FromRight = 5,
        WindeowStyle_Dissolve = 6,
        WindeowStyle_FromTopAndDissolve = 7,
    };

    WindeowStyle windeowStyle = WindeowStyle::WindeowStyle_Normal;
    float Styletime = 0.2f;
    Tweener tweener;
    // World position when the view was created (where sliding styles end).
    Vector3 StartPoint{};

    // Asks the window manager to close the window registered under InstanceName.
    void CloseWindow();

    template <class T>
    static T GetFromArgs(const ArgList& args, int position, bool log = true) {
        return CorvaneExtensions::Get<T>(args, position, log);
    }

    // Plays the style: opening activates and animates in; closing deactivates at once.
    void StartShowWindow(bool open);
    void ShowNormal(bool open);
    void ShowCenterToBig(bool open);
    void ShowDissolve(bool open);
    // Direction 0 from above, 1 from below, 2 from the left, 3 from the right.
    void ShowFromDir(int direction, bool open);

  protected:
    // Derived views that override these call WindowView's.
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace naval
