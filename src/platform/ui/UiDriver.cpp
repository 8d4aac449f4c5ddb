/*
 * Turns high-level actions such as click, drag and type into pointer and key input for the
 * interface. Object-based actions first work out the screen centre, then raycast there to see
 * whether the object would receive the press, and only then send events. Drag and Scroll take raw
 * screen positions and skip that test.
 */
#include "platform/ui/UiDriver.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace naval {

namespace {
// Down, move and up all carry this one id, so they read as a single pointer's gesture.
constexpr int kDriverPointer = 7;
}

EventSystem& UiDriver::Events() {
    if (EventSystem* es = EventSystem::current()) return *es;
    GameObject* go = GameObject::Create("EventSystem");
    return *go->AddComponent<EventSystem>();
}

GameObject* UiDriver::Find(std::string_view path) {
    return GameObject::Find(path);
}

GameObject* UiDriver::Find(GameObject* root, std::string_view path) {
    if (root == nullptr) return nullptr;
    if (path.empty()) return root;
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

Vector2 UiDriver::ScreenCenter(const GameObject* go) {
    if (go == nullptr) return {};
    // Brings pending layout up to date before the rectangle is read. A null object or one with no
    // RectTransform yields a default vector, not an error.
    Canvas::ForceUpdateCanvases();
    const RectTransform* rt = go->GetComponent<RectTransform>();
    if (rt == nullptr) return {};
    return RectTransformUtility::LocalToScreenPoint(rt, rt->rect().center());
}

bool UiDriver::IsReachable(const GameObject* go) {
    if (go == nullptr || !go->activeInHierarchy()) return false;
    GameObject* hit = Events().RaycastTop(ScreenCenter(go));
    // The topmost hit is often a child, such as a label inside a button, so the walk climbs the
    // parents. Label, then Button: a match, so the button is reachable.
    for (GameObject* h = hit; h != nullptr; h = h->parent())
        if (h == go) return true;
    return false;
}

bool UiDriver::Click(GameObject* go) {
    if (!IsReachable(go)) return false;
    const Vector2 p = ScreenCenter(go);
    Events().PointerDown(kDriverPointer, p);
    Events().PointerUp(kDriverPointer, p);
    return true;
}

void UiDriver::Drag(Vector2 from, Vector2 to, int steps) {
    EventSystem& es = Events();
    es.PointerDown(kDriverPointer, from);
    // Rules out division by zero and guarantees one move. With 4 steps t is 0.25, 0.5, 0.75 and 1,
    // so the last move reaches `to` before the release.
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        es.PointerMove(kDriverPointer, from + (to - from) * t);
    }
    es.PointerUp(kDriverPointer, to);
}

bool UiDriver::DragBy(GameObject* go, Vector2 delta, int steps) {
    if (!IsReachable(go)) return false;
    const Vector2 p = ScreenCenter(go);
    Drag(p, p + delta, steps);
    return true;
}

void UiDriver::Scroll(Vector2 at, Vector2 wheel) {
    Events().Scroll(at, wheel);
}

bool UiDriver::Type(GameObject* field, std::string_view utf8) {
    InputField* f = field ? field->GetComponent<InputField>() : nullptr;
    if (f == nullptr || !Click(field)) return false;
    f->AppendText(utf8);
    // False here means the click did not leave the field focused, though AppendText has already
    // been called.
    return f->isFocused();
}

void UiDriver::PressKey(KeyCode key) {
    GameObject* sel = Events().currentSelectedGameObject();
    if (InputField* f = sel ? sel->GetComponent<InputField>() : nullptr) f->ProcessKey(key);
}

}  // namespace naval
