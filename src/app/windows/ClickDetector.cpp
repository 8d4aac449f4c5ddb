/*
 * Attaches callbacks to a control's own events or to its EventTrigger, and raises clickSignal on
 * pointer down. The button, toggle and input methods look up the matching component and drop the
 * callback when it is absent, while the pointer and drag methods go through AddEntry, which
 * creates the trigger on demand. Nothing here removes a listener, so repeated calls add up.
 */
#include "app/windows/ClickDetector.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"

namespace naval {

namespace {

// Pushes a new entry even when one of that type exists: two calls for PointerEnter leave two
// entries with one callback each.
void AddEntry(GameObject* go, EventTrigger::EventTriggerType type, std::function<void(BaseEventData&)> fn) {
    EventTrigger* t = go->GetComponent<EventTrigger>();
    if (t == nullptr) t = go->AddComponent<EventTrigger>();
    EventTrigger::Entry entry{type, {}};
    entry.callback.AddListener(std::move(fn));
    t->triggers.push_back(std::move(entry));
}

}  // namespace

void ClickDetector::OnPointerDown(PointerEventData&) {
    // Fires on the press, before it is known whether a click will follow; callbacks that need the
    // completed click belong in AddClickLisenter or AddButtonListe.
    clickSignal.Dispatch();
}

void ClickDetector::AddButtonListe(std::function<void()> action) {
    if (auto* b = gameObject()->GetComponent<Button>()) b->onClick.AddListener(std::move(action));
}

void ClickDetector::AddToggleListen(std::function<void(bool)> action) {
    if (auto* t = gameObject()->GetComponent<Toggle>()) t->onValueChanged.AddListener(std::move(action));
}

// Bound to onEndEdit, so the callback gets the text when editing ends, not on each keystroke.
void ClickDetector::AddInputListen(std::function<void(const std::string&)> action) {
    if (auto* f = gameObject()->GetComponent<InputField>()) f->onEndEdit.AddListener(std::move(action));
}

void ClickDetector::AddPointEnterLisenter(std::function<void(BaseEventData&)> action) {
    AddEntry(gameObject(), EventTrigger::EventTriggerType::PointerEnter, std::move(action));
}
void ClickDetector::AddPointExitLisenter(std::function<void(BaseEventData&)> action) {
    AddEntry(gameObject(), EventTrigger::EventTriggerType::PointerExit, std::move(action));
}
void ClickDetector::AddButtonDownLisenter(std::function<void(BaseEventData&)> action) {
    AddEntry(gameObject(), EventTrigger::EventTriggerType::PointerDown, std::move(action));
}
void ClickDetector::AddButtonUpLisenter(std::function<void(BaseEventData&)> action) {
    AddEntry(gameObject(), EventTrigger::EventTriggerType::PointerUp, std::move(action));
}
void ClickDetector::AddClickLisenter(std::function<void(BaseEventData&)> action) {
    AddEntry(gameObject(), EventTrigger::EventTriggerType::PointerClick, std::move(action));
}
void ClickDetector::AddDragLisenter(std::function<void(BaseEventData&)> action) {
    AddEntry(gameObject(), EventTrigger::EventTriggerType::Drag, std::move(action));
}
void ClickDetector::AddBeginDragLisenter(std::function<void(BaseEventData&)> action) {
    AddEntry(gameObject(), EventTrigger::EventTriggerType::BeginDrag, std::move(action));
}
void ClickDetector::AddEndDragLisenter(std::function<void(BaseEventData&)> action) {
    AddEntry(gameObject(), EventTrigger::EventTriggerType::EndDrag, std::move(action));
}

}  // namespace naval
