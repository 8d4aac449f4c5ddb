/*
 * Declares the shared base of the controls, with the per-state colours it paints. Derived controls
 * add their behaviour on top of its handlers: they call the base version first, then check the
 * button and IsInteractable themselves.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Color.h"
#include "platform/ui/EventInterfaces.h"

namespace naval {

class Graphic;

// There is no colour for Selected: UpdateTint gives it highlightedColor. Disabled has the same
// grey as pressed but half the alpha.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
    float colorMultiplier = 1.0f;
};

// Base of the controls: whether it can be used (its flag and the canvas
// groups above it), hover and press state, selection on press, and the
// colour tint of its target graphic for each state.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    enum class Transition { None = 0, ColorTint = 1 };
    // Derived on each request from the flags below and never stored, so it cannot fall out of step
    // with them.
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    // The control's own flag alone; IsInteractable also asks the canvas groups and is the one to
    // test before acting on input.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return targetGraphic_; }
    void SetTargetGraphic(Graphic* g);
    // Assigning this or colors repaints nothing by itself; the change shows at the next
    // UpdateTint.
    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

    static void RegisterFields(std::string_view type);

  protected:
    // An override has to call this one, or the graphic is not tinted on enable.
    void OnEnable() override { UpdateTint(); }
    void OnDisable() override;
    void UpdateTint();

    bool interactable_ = true;
    // Not deleted by this class; null turns tinting off.
    Graphic* targetGraphic_ = nullptr;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
};

}  // namespace naval
