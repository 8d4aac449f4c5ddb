#pragma once

#include "platform/engine/Vector2.h"

namespace naval {

class EventSystem;
class GameObject;

// What an interface event handler receives.
struct BaseEventData {
    EventSystem* eventSystem = nullptr;
    bool used = false;
    void Use() { used = true; }
    GameObject* selectedObject() const;
};

struct PointerEventData : BaseEventData {
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;       // screen pixels
    Vector2 delta;          // since the last event of this pointer
    Vector2 pressPosition;  // where it went down
    Vector2 scrollDelta;
    float clickTime = 0.0f;
    int clickCount = 0;
    GameObject* pointerEnter = nullptr;     // the object it is over (handler of enter)
    GameObject* pointerPress = nullptr;     // the object that took the press
    GameObject* rawPointerPress = nullptr;  // the object hit at the press
    GameObject* pointerDrag = nullptr;      // the object that takes drag events
    GameObject* pointerCurrentRaycast = nullptr;
    GameObject* pointerPressRaycast = nullptr;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool dragging = false;
    bool pressed = false;

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

}  // namespace naval
