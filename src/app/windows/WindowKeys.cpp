/*
 * Turns a Back key press into a click on the close control of the topmost open window. Update
 * filters out presses that belong to a text field, Back asks TopmostClose for the control and
 * clicks it, and the fallback runs when there is none. Nothing is remembered between presses, so
 * each one looks at the windows as they stand.
 */
#include "app/windows/WindowKeys.h"

#include <array>
#include <vector>

#include "app/windows/UIManager.h"
#include "app/windows/UIWindowsState.h"
#include "app/windows/WindowView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/DesktopKeys.h"
#include "platform/ui/EventData.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"

namespace naval {

namespace {

// The names the windows give their close, return and exit controls.
constexpr std::array<std::string_view, 8> kCloseNames = {"CloseBtn",   "CloseButton",     "Close",
                                                         "ReturnBtn",  "ReturnButton",    "RecommendReturn",
                                                         "ExitButton", "BackButton"};

// Sibling indices from the top of the hierarchy down: a later path is drawn later, on top.
std::vector<int> DrawPath(const GameObject* go) {
    std::vector<int> path;
    for (const Transform* t = go->transform(); t != nullptr; t = t->parent())
        path.insert(path.begin(), t->GetSiblingIndex());
    return path;
}

// One disabled Selectable is enough to refuse the object, so Esc cannot press a button that a
// touch could not.
bool Touchable(GameObject* go) {
    if (!go->activeInHierarchy() || !ExecuteEvents::CanHandle<IPointerClickHandler>(go)) return false;
    for (Selectable* s : go->GetComponents<Selectable>())
        if (!s->interactable()) return false;
    return true;
}

// The first close control under `go`, depth first.
GameObject* CloseUnder(GameObject* go) {
    const Transform* t = go->transform();
    for (std::size_t i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (WindowKeys::IsCloseName(child->name()) && Touchable(child)) return child;
        // A control with a matching name that is not touchable is still searched when active, as a
        // usable one may lie beneath it.
        if (!child->activeInHierarchy()) continue;
        if (GameObject* found = CloseUnder(child)) return found;
    }
    return nullptr;
}

// Whether a text field takes (or just took) this Esc.
bool TextFieldTakesIt() {
    EventSystem* events = EventSystem::current();
    GameObject* selected = events != nullptr ? events->currentSelectedGameObject() : nullptr;
    const InputField* field = selected != nullptr ? selected->GetComponent<InputField>() : nullptr;
    // The field may have ended its edit on this same press earlier in the frame and lost focus;
    // without the frame check that press would also close the window.
    return field != nullptr && (field->isFocused() || field->lastKeyEndFrame() == Time::frameCount());
}

}  // namespace

bool WindowKeys::IsCloseName(std::string_view name) {
    for (std::string_view n : kCloseNames)
        if (n == name) return true;
    return false;
}

GameObject* WindowKeys::TopmostClose() {
    UIManager* windows = UIManager::Instance();
    if (windows == nullptr) return nullptr;
    GameObject* best = nullptr;
    std::vector<int> bestPath;
    for (const std::string& name : windows->openWindowNames()) {
        WindowView* view = windows->GetUIBase(name);
        GameObject* root = view != nullptr ? view->gameObject() : nullptr;
        // A hidden window can be loaded and still must not catch Esc.
        if (root == nullptr || !root->activeInHierarchy()) continue;
        GameObject* close = CloseUnder(root);
        if (close == nullptr) continue;
        std::vector<int> path = DrawPath(root);
        // Vectors compare element by element, so {0, 2, 5} lies below {0, 3} because 2 < 3, and a
        // parent's path lies below its child's. The window roots are compared, not the close
        // controls.
        if (best == nullptr || bestPath < path) {
            best = close;
            bestPath = std::move(path);
        }
    }
    return best;
}

bool WindowKeys::Back() {
    if (GameObject* close = TopmostClose()) {
        // Filled in like a left click, so the control's own handler decides how the window closes.
        PointerEventData click;
        click.eventSystem = EventSystem::current();
        click.button = PointerEventData::InputButton::Left;
        click.pointerPress = close;
        ExecuteEvents::Execute<IPointerClickHandler>(close,
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(click); });
        return true;
    }
    if (!fallback) return false;
    fallback();
    return true;
}

void WindowKeys::Update() {
    for (DesktopAction action : DesktopKeys::Pressed())
        if (action == DesktopAction::Back && !TextFieldTakesIt()) Back();
}

}  // namespace naval
