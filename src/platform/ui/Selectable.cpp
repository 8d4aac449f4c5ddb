/*
 * Keeps the hover, press and selection flags that pointer and selection events set, reduces them
 * to one state and paints the target graphic in that state's colour. The handlers and setters here
 * change their flag first and then call UpdateTint, which works the state out afresh. Selection
 * itself belongs to the event system: this code asks for it, and selected_ changes only in
 * OnSelect and OnDeselect.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiFields.h"

namespace naval {

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    // The event system is compared with this object first, so disabling one control does not clear
    // a selection that has moved to another.
    if (!on && selected_)
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::InteractableAt(gameObject());
}

void Selectable::SetTargetGraphic(Graphic* g) {
    targetGraphic_ = g;
    UpdateTint();
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order of these tests is the priority: a control that is pressed, selected and hovered
    // reports Pressed, and a disabled one reports Disabled whatever its flags.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateTint() {
    // Without ColorTint the graphic keeps the colour it last had; nothing resets it.
    if (transition != Transition::ColorTint || targetGraphic_ == nullptr) return;
    Color c = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
        case SelectionState::Selected:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    targetGraphic_->SetCanvasRendererColor(c * colors.colorMultiplier);
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // A control that cannot be used takes no selection, yet the press is still recorded. If it
    // becomes interactable with the button held, it shows as pressed.
    if (IsInteractable() && e.eventSystem != nullptr) e.eventSystem->SetSelectedGameObject(gameObject());
    pointerDown_ = true;
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Cleared without asking IsInteractable, so a control disabled during a press does not stay
    // pressed.
    pointerDown_ = false;
    UpdateTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateTint();
}

void Selectable::OnSelect(BaseEventData&) {
    selected_ = true;
    UpdateTint();
}

void Selectable::OnDeselect(BaseEventData&) {
    selected_ = false;
    UpdateTint();
}

void Selectable::OnDisable() {
    // Hover and press are dropped here so that they do not show again on the next enable;
    // selected_ is left to OnDeselect.
    pointerInside_ = pointerDown_ = false;
    UpdateTint();
}

void Selectable::RegisterFields(std::string_view type) {
    UiFields::Custom<Selectable, bool>(
        type, "interactable", &Selectable::interactable_,
        [](std::string_view t, bool& v) { return ComponentRegistry::ParseValue(t, v); });
    UiFields::Enum<Selectable, Transition>(type, "transition", &Selectable::transition);
    ComponentRegistry::Field f;
    f.name = "targetGraphic";
    f.isReference = true;
    f.parse = [](Component& c, std::string_view path, const RefResolver& resolve) {
        GameObject* go = resolve(path);
        Graphic* g = go ? go->GetComponent<Graphic>() : nullptr;
        // A path without an object, or an object without a Graphic, fails the parse and leaves the
        // earlier target in place.
        if (g == nullptr) return false;
        static_cast<Selectable&>(c).targetGraphic_ = g;
        return true;
    };
    f.copy = [](Component& dst, const Component& src, const CloneMap& map) {
        Graphic* g = static_cast<const Selectable&>(src).targetGraphic_;
        // The pointer is translated through the clone map, which lets a copy tint its own graphic
        // instead of the source's.
        static_cast<Selectable&>(dst).targetGraphic_ = g ? static_cast<Graphic*>(map.Comp(g)) : nullptr;
    };
    UiFields::Add(type, std::move(f));
}

}  // namespace naval
