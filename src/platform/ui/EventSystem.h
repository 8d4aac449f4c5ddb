#pragma once

#include <map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/EventData.h"

namespace naval {

class GameObject;

// Turns pointers into interface events: it raycasts the canvases, sends
// enter and exit as the pointer moves, down, up and click (when up happens
// over the object that took the down), and begin drag, drag and end drag once
// a pressed pointer has moved pixelDragThreshold pixels. It keeps the
// selected object and sends it select, deselect and update-selected.
// Each frame it reads the input (touches, the mouse as finger 0, the wheel);
// tests may feed pointers directly.
class EventSystem final : public Component {
  public:
    ~EventSystem() override;

    static EventSystem* current();
    // Whether every frame's input lays the canvases out even with no mouse to hover them, so that
    // views read placed rects (on by default). A client without a display turns it off: its
    // canvases are laid out only where something reads them (a raycast, a click, a report).
    static bool& LayoutEveryFrame();

    int pixelDragThreshold = 10;

    GameObject* currentSelectedGameObject() const { return selected_; }
    void SetSelectedGameObject(GameObject* go);
    // Whether a pointer (any pointer for -1) is over an interface object.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The front interface object under a screen point, or null.
    GameObject* RaycastTop(Vector2 screen) const;

    void PointerDown(int id, Vector2 screen,
                     PointerEventData::InputButton button = PointerEventData::InputButton::Left);
    void PointerMove(int id, Vector2 screen);
    // `leave`: the pointer goes away (a lifted finger), so it also exits what it was over.
    void PointerUp(int id, Vector2 screen, bool leave = true);
    void Scroll(Vector2 screen, Vector2 delta);
    // Reads this frame's input and sends the events (the frame update does this).
    void ProcessInput();
    // Sends update-selected to the selected object.
    void UpdateSelected();

    const PointerEventData* pointer(int id) const;

    // Drops every reference to an object that goes away.
    void Forget(const GameObject* go);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    GameObject* Track(GameObject* go);
    GameObject* Hit(Vector2 screen) const;
    void EnterExit(PointerEventData& d, GameObject* target);
    void Drag(PointerEventData& d);

    std::map<int, PointerEventData> pointers_;
    GameObject* selected_ = nullptr;
    bool selecting_ = false;
};

}  // namespace naval
