/*
 * Runs the click listeners for a left click while the button is active, enabled and interactable;
 * other clicks are dropped without effect.
 */
#include "platform/ui/Button.h"

#include "platform/engine/ComponentRegistry.h"

namespace naval {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::RegisterType() {
    ComponentRegistry::Instance().Register<Button>("Button");
    Selectable::RegisterFields("Button");
}

}  // namespace naval
