/*
 * Turns touches, the mouse and the wheel into events on interface objects. In each update the
 * system chosen by current() reads the input and passes every touch to PointerDown, PointerMove or
 * PointerUp, which work out the object under it and call the handlers on or above that object.
 * What a pointer pressed, entered or drags is kept in pointers_ under its id, so press, moves and
 * release must come in order with the same id. Objects remembered there or in selected_ go through
 * Track first, so that their destruction clears the references.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventLink.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Graphic.h"

namespace naval {

namespace {

std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> s;
    return s;
}

constexpr float kDoubleClickSeconds = 0.3f;

}  // namespace

GameObject* BaseEventData::selectedObject() const {
    return eventSystem ? eventSystem->currentSelectedGameObject() : nullptr;
}

// Tells every registered system, not just the current one, as a disabled system may still remember
// the object.
EventLink::~EventLink() {
    GameObject* go = gameObject();
    for (EventSystem* s : Systems()) s->Forget(go);
}

EventSystem::~EventSystem() {
    // Otherwise an EventLink destroyed later would call Forget on a dead system.
    std::erase(Systems(), this);
}

// The latest registered system that is active wins. With none active the last registered is
// returned, so a non-null result may be disabled.
EventSystem* EventSystem::current() {
    const auto& s = Systems();
    for (auto it = s.rbegin(); it != s.rend(); ++it)
        if ((*it)->isActiveAndEnabled()) return *it;
    return s.empty() ? nullptr : s.back();
}

void EventSystem::OnEnable() {
    // A system enabled again keeps its old place in the list.
    if (std::find(Systems().begin(), Systems().end(), this) == Systems().end()) Systems().push_back(this);
}

// A disabled system stays registered, so Forget still reaches it.
void EventSystem::OnDisable() {}

void EventSystem::Update() {
    // Only one system acts, so several of them do not send the same input twice.
    if (current() != this) return;
    ProcessInput();
}

// Adds the link once per object and returns go, null included, so calls can be wrapped around an
// assignment. It also registers this system, without which the link's destructor would not find
// it.
GameObject* EventSystem::Track(GameObject* go) {
    if (go != nullptr && go->GetComponent<EventLink>() == nullptr) go->AddComponent<EventLink>();
    if (std::find(Systems().begin(), Systems().end(), this) == Systems().end()) Systems().push_back(this);
    return go;
}

// Compares addresses only and sends no exit, up or deselect event, as the object is on its way
// out.
void EventSystem::Forget(const GameObject* go) {
    if (go == nullptr) return;
    if (selected_ == go) selected_ = nullptr;
    for (auto& [id, d] : pointers_) {
        GameObject** refs[] = {&d.pointerEnter, &d.pointerPress,          &d.rawPointerPress,
                               &d.pointerDrag,  &d.pointerCurrentRaycast, &d.pointerPressRaycast};
        for (GameObject** r : refs)
            if (*r == go) *r = nullptr;
    }
}

// One switch shared by all systems, changed through the returned reference.
bool& EventSystem::LayoutEveryFrame() {
    static bool every = true;
    return every;
}

// Lays the canvases out first, so the answer fits the current hierarchy. Hit leaves that to its
// caller.
GameObject* EventSystem::RaycastTop(Vector2 screen) const {
    Canvas::ForceUpdateCanvases();
    return Hit(screen);
}

GameObject* EventSystem::Hit(Vector2 screen) const {
    std::vector<Graphic*> hits;
    Canvas::RaycastAll(screen, hits);
    return hits.empty() ? nullptr : hits.front()->gameObject();
}

// A negative id asks about any pointer. The answer comes from the last event processed, with no
// new raycast.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const auto& [id, d] : pointers_)
        if ((pointerId < 0 || id == pointerId) && d.pointerEnter != nullptr) return true;
    return false;
}

// Null for an unknown id. The entry is erased when a touch lifts, so the result must not be kept
// across input processing.
const PointerEventData* EventSystem::pointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    // A handler that changes the selection from inside OnDeselect or OnSelect is ignored, not
    // queued, which prevents recursion.
    if (selecting_ || go == selected_) return;
    selecting_ = true;
    BaseEventData e;
    e.eventSystem = this;
    if (GameObject* old = selected_) {
        // Cleared first, so nothing is selected while OnDeselect runs.
        selected_ = nullptr;
        ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(e); });
    }
    selected_ = Track(go);
    if (go != nullptr) ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(e); });
    selecting_ = false;
}

void EventSystem::EnterExit(PointerEventData& d, GameObject* target) {
    GameObject* old = d.pointerEnter;
    if (old == target) return;
    // The nearest object both hierarchies share gets neither event.
    GameObject* common = nullptr;
    // Going from child B to child C of one parent, the parent is common: B exits, C enters and the
    // parent hears nothing. With a null target nothing is common, so the whole old chain exits.
    for (GameObject* a = old; a != nullptr && common == nullptr; a = a->parent())
        for (GameObject* b = target; b != nullptr; b = b->parent())
            if (a == b) {
                common = a;
                break;
            }
    for (GameObject* t = old; t != nullptr && t != common; t = t->parent())
        ExecuteEvents::Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    // Changed between the two loops, so exit handlers still see the old object in pointerEnter and
    // enter handlers see the new one.
    d.pointerEnter = Track(target);
    for (GameObject* t = target; t != nullptr && t != common; t = t->parent())
        ExecuteEvents::Execute<IPointerEnterHandler>(t,
                                                     [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void EventSystem::PointerDown(int id, Vector2 screen, PointerEventData::InputButton button) {
    // The raycast below needs rectangles that are up to date.
    Canvas::ForceUpdateCanvases();
    PointerEventData& d = pointers_[id];
    d.eventSystem = this;
    d.pointerId = id;
    d.button = button;
    d.delta = {};
    d.position = screen;
    d.pressPosition = screen;
    d.eligibleForClick = true;
    d.useDragThreshold = true;
    d.dragging = false;
    d.pressed = true;
    d.used = false;
    GameObject* over = Track(Hit(screen));
    d.pointerCurrentRaycast = over;
    d.pointerPressRaycast = over;
    EnterExit(d, over);
    // Pressing anywhere but on the selected object drops the selection. This comes before
    // OnPointerDown, so a handler that selects itself there is not undone.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_) SetSelectedGameObject(nullptr);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles only clicks still counts as pressed, or PointerUp would have nothing
    // to match the click against.
    if (pressed == nullptr) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const float now = Time::unscaledTime();
    if (pressed != nullptr && pressed == d.pointerPress && now - d.clickTime < kDoubleClickSeconds)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = Track(pressed);
    d.rawPointerPress = over;
    // Chosen at the press and kept, so the drag stays with this object wherever the pointer goes.
    d.pointerDrag = Track(ExecuteEvents::GetEventHandler<IDragHandler>(over));
    if (d.pointerDrag != nullptr)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            d.pointerDrag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Drag(PointerEventData& d) {
    if (d.pointerDrag == nullptr) return;
    if (!d.dragging) {
        const Vector2 moved = d.position - d.pressPosition;
        const float t = static_cast<float>(pixelDragThreshold);
        // Squared lengths save a root. With a threshold of 10, a move of (6, 8) gives 100 < 100,
        // which is false, so the drag starts.
        if (d.useDragThreshold && moved.x * moved.x + moved.y * moved.y < t * t) return;
        ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag,
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    // Tested again because OnBeginDrag may have cleared pointerDrag or the object may be gone.
    if (d.dragging && d.IsPointerMoving() && d.pointerDrag != nullptr) {
        // A press turned into a drag is no click any more.
        if (d.pointerPress != nullptr && d.pointerPress != d.pointerDrag) {
            // The pressed object gets its up event now, and clearing pointerPress keeps PointerUp
            // from sending a second one. If one object takes both press and drag, it stays pressed
            // and can still be clicked.
            ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress,
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
            d.rawPointerPress = nullptr;
        }
        if (d.pointerDrag != nullptr)
            ExecuteEvents::Execute<IDragHandler>(d.pointerDrag, [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::PointerMove(int id, Vector2 screen) {
    Canvas::ForceUpdateCanvases();
    PointerEventData& d = pointers_[id];
    d.eventSystem = this;
    d.pointerId = id;
    // Must be taken before position is overwritten.
    d.delta = screen - d.position;
    d.position = screen;
    GameObject* over = Track(Hit(screen));
    d.pointerCurrentRaycast = over;
    EnterExit(d, over);
    if (d.pressed) Drag(d);
}

void EventSystem::PointerUp(int id, Vector2 screen, bool leave) {
    auto it = pointers_.find(id);
    // A release without a press is ignored.
    if (it == pointers_.end() || !it->second.pressed) return;
    // Catches up with a release away from the last position, so that hover, drag and the object
    // under the pointer are right before the release is handled.
    if (!(it->second.position == screen)) PointerMove(id, screen);
    PointerEventData& d = pointers_[id];
    d.delta = {};
    GameObject* over = d.pointerCurrentRaycast;
    if (d.pointerPress != nullptr)
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // A click needs the release over the same click handler as the press; let go elsewhere, the
    // pressed object gets only its up event. A drop is sent only when there was no click.
    if (d.pointerPress != nullptr && d.pointerPress == clickHandler && d.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(d.pointerPress,
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    } else if (d.pointerDrag != nullptr && d.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(d); });
    }
    // Comes after the drop, so the target handles it while the drag is still in progress.
    if (d.pointerDrag != nullptr && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    // Cleared after the handlers have run, as they read these fields.
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    d.pressed = false;
    if (leave) {
        // A lifted finger hovers over nothing, so everything entered gets its exit before the
        // entry is erased.
        EnterExit(d, nullptr);
        pointers_.erase(id);
    }
}

void EventSystem::Scroll(Vector2 screen, Vector2 delta) {
    Canvas::ForceUpdateCanvases();
    // A temporary event, so scrolling leaves the stored pointers alone, and the object hit needs
    // no Track.
    PointerEventData d;
    d.eventSystem = this;
    d.position = screen;
    d.scrollDelta = delta;
    GameObject* over = Hit(screen);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(d); });
}

void EventSystem::UpdateSelected() {
    if (selected_ == nullptr) return;
    BaseEventData e;
    e.eventSystem = this;
    ExecuteEvents::Execute<IUpdateSelectedHandler>(selected_,
                                                   [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(e); });
}

void EventSystem::ProcessInput() {
    bool mouseFingerDown = false;
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& t : touches) {
        const bool isMouse = Input::mouseAsTouch() && t.fingerId == Input::kMouseFinger;
        // Also set in the frame the mouse finger is released, so the hover move below waits until
        // the next frame.
        mouseFingerDown = mouseFingerDown || isMouse;
        switch (t.phase) {
            case TouchPhase::Began:
                PointerDown(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                PointerMove(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // The mouse stays after its button is released and keeps its hover state, while a
                // touch leaves.
                PointerUp(t.fingerId, t.position, !isMouse);
                break;
        }
    }
    const Vector3 m = Input::mousePosition();
    // The hovering mouse is raycast every frame (what moves under it enters and leaves), but only
    // once there is a mouse: without one the interface is never hovered and the raycast is
    // skipped. The canvases are laid out every frame either way, as views read their placed rects,
    // unless no display shows them.
    if (Input::mouseAsTouch() && !mouseFingerDown) {
        if (Input::mousePresent())
            PointerMove(Input::kMouseFinger, {m.x, m.y});
        else if (LayoutEveryFrame())
            Canvas::ForceUpdateCanvases();
    }
    const Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.x != 0.0f || wheel.y != 0.0f) Scroll({m.x, m.y}, wheel);
    // Comes last, so an object selected by this frame's input gets its first update at once.
    UpdateSelected();
}

}  // namespace naval
