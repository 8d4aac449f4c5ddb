/*
 * Turns touches or key state into one axis per Update and reports starts, moves and ends through
 * the callbacks. A finger already holding the stick is served first, then a new touch, and the
 * keys only when neither applies. Update notes whether the stick was active before it changes
 * finger_ or keyboardActive_, because SetAxis compares that old state with the new one to detect
 * an end.
 */
#include "platform/input/VirtualJoystick.h"

#include "platform/input/Input.h"

namespace naval {

namespace {

Vector2 Capped(Vector2 v) {
    const float m = v.magnitude();
    return m > 1.0f ? v * (1.0f / m) : v;
}

bool Inside(Vector2 p, Vector2 lo, Vector2 hi) {
    return p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y;
}

}  // namespace

void VirtualJoystick::Update() {
    const bool wasActive = active();
    if (finger_ >= 0) {
        bool found = false;
        for (const Touch& t : Input::touches()) {
            if (t.fingerId != finger_) continue;
            found = true;
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
                finger_ = -1;
                SetAxis({}, wasActive);
                return;
            }
            const float r = radius > 0.0f ? radius : 1.0f;
            // With radius 100, an offset of (50, 0) gives (0.5, 0), while (0, 300) has length 3
            // after scaling and is capped to (0, 1).
            SetAxis(Capped((t.position - origin_) * (1.0f / r)), wasActive);
            return;
        }
        if (!found) {  // the finger vanished without an end (input reset)
            finger_ = -1;
            SetAxis({}, wasActive);
        }
        return;
    }
    for (const Touch& t : Input::touches()) {
        if (t.phase != TouchPhase::Began || !Inside(t.position, areaMin, areaMax)) continue;
        if (takenByInterface && takenByInterface(t.position)) continue;
        finger_ = t.fingerId;
        origin_ = t.position;
        // A flag left over from held keys would keep active() true after the finger lifts, and
        // onMoveEnd would not fire.
        keyboardActive_ = false;
        SetAxis({}, false);
        if (onMoveStart) onMoveStart(axis_);
        return;
    }
    if (!useKeyboard) return;
    const Vector2 keys = Capped({Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")});
    keyboardActive_ = keys.x != 0.0f || keys.y != 0.0f;
    if (keyboardActive_ && !wasActive && onMoveStart) onMoveStart(keys);
    SetAxis(keys, wasActive);
}

void VirtualJoystick::SetAxis(Vector2 a, bool wasActive) {
    axis_ = a;
    if (active()) {
        if (onMove) onMove(axis_);
    } else if (wasActive && onMoveEnd) {
        onMoveEnd();
    }
}

}  // namespace naval
