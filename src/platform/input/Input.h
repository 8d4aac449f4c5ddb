#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/input/KeyCode.h"

namespace naval {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// Keyboard, mouse and touch state of the current frame, in screen pixels with
// the origin at the bottom left. The window backend (or a test) feeds events
// after BeginFrame; game code reads the state during the frame. With
// mouseAsTouch the left mouse button also acts as finger kMouseFinger.
class Input {
  public:
    static constexpr int kMouseFinger = 0;

    // Frame edges: "down" and "up" flags, typed text, scroll, ended touches are cleared.
    static void BeginFrame();
    static void Reset();

    static void SetKey(KeyCode key, bool down);
    static void SetMousePosition(Vector2 screen);
    static void SetMouseButton(int button, bool down);
    static void AddScroll(Vector2 delta);
    static void AddText(std::string_view utf8);
    static void TouchDown(int fingerId, Vector2 screen);
    static void TouchMove(int fingerId, Vector2 screen);
    static void TouchUp(int fingerId, Vector2 screen, bool canceled = false);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    // A mouse has reported a position, a button or the wheel since the last Reset (a headless run
    // and a touch-only device have none, and nothing hovers).
    static bool mousePresent();
    static Vector2 mouseScrollDelta();
    // Text typed this frame (UTF-8), in order.
    static const std::string& inputString();
    // Keys pressed this frame, in order (text editing reads them).
    static const std::vector<KeyCode>& keysDown();

    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // -1, 0 or 1 from the keys: "Horizontal" (A/D, arrows) and "Vertical" (S/W, arrows).
    static float GetAxisRaw(std::string_view axis);

    static bool mouseAsTouch();
    static void SetMouseAsTouch(bool on);
};

}  // namespace naval
