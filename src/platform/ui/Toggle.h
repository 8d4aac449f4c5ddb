#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace naval {

class Graphic;
class ToggleGroup;

// An on/off control; a click flips it. Its graphic (the check mark) shows
// only while it is on. In a group, turning it on turns the others off.
class Toggle final : public Selectable, public IPointerClickHandler {
  public:
    ~Toggle() override;

    UiEvent<bool> onValueChanged;
    Graphic* graphic = nullptr;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_; }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;

    static void RegisterType();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = true;
    ToggleGroup* group_ = nullptr;
};

}  // namespace naval
