#pragma once

#include <string_view>

#include "platform/engine/Vector2.h"
#include "platform/input/KeyCode.h"

namespace naval {

class EventSystem;
class GameObject;

// Drives interface controls the way a player would, without drawing: finds
// them by path, presses at their centre, drags, types. Events go through the
// current event system (one is made when there is none), so what a control
// covers and what blocks it counts as on screen.
class UiDriver {
  public:
    // A path of object names from a loaded root ("Window/Panel/Ok"), or below `root`.
    static GameObject* Find(std::string_view path);
    static GameObject* Find(GameObject* root, std::string_view path);
    // The centre of an object's rectangle in screen pixels.
    static Vector2 ScreenCenter(const GameObject* go);
    // Whether a press at the object's centre reaches it (nothing covers it).
    static bool IsReachable(const GameObject* go);

    // Press and release at the centre; false when the object is missing or covered.
    static bool Click(GameObject* go);
    static bool Click(std::string_view path) { return Click(Find(path)); }
    // Press at `from`, move in steps to `to`, release there.
    static void Drag(Vector2 from, Vector2 to, int steps = 8);
    // A drag that starts at the object's centre and moves by `delta`.
    static bool DragBy(GameObject* go, Vector2 delta, int steps = 8);
    static void Scroll(Vector2 at, Vector2 wheel);
    // Focuses an input field by clicking it, then types.
    static bool Type(GameObject* field, std::string_view utf8);
    static void PressKey(KeyCode key);

    static EventSystem& Events();
};

}  // namespace naval
