/*
 * Runs on/off toggles and the groups that keep them exclusive. A change of state goes through
 * Toggle::Set, which stores it, lets the group switch the others off or refuse the change, then
 * updates the graphic and fires the event. Toggle and group hold raw pointers to each other, so a
 * toggle looks its group up in a set of live addresses before following the pointer. A group's
 * list holds toggles from OnEnable or SetGroup until they are disabled, moved or destroyed.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>
#include <set>

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiRefs.h"

namespace naval {

namespace {

// Alive compares addresses only, so it can test a dangling pointer without reading through it.
std::set<const ToggleGroup*>& LiveGroups() {
    static std::set<const ToggleGroup*> groups;
    return groups;
}

}  // namespace

Toggle::~Toggle() {
    if (ToggleGroup::Alive(group_)) group_->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup::Alive(group_)) group_->UnregisterToggle(this);
    group_ = g;
    // An inactive toggle just keeps the pointer; OnEnable registers it later.
    if (ToggleGroup::Alive(group_) && isActiveAndEnabled()) {
        group_->RegisterToggle(this);
        if (isOn_) group_->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup::Alive(group_)) {
        group_->RegisterToggle(this);
        // Passing false turns the others off without firing their onValueChanged.
        if (isOn_) group_->NotifyToggleOn(this, false);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup::Alive(group_)) group_->UnregisterToggle(this);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    isOn_ = on;
    if (ToggleGroup::Alive(group_) && isActiveAndEnabled()) {
        // isOn_ is written before this test because AnyTogglesOn must see the new state. With A
        // on, turning B on makes the group call Set(false) on A; B already counts as on, so A may
        // go off. Clicking B off again finds no toggle on, and unless allowSwitchOff is set, isOn_
        // goes back to true.
        if (isOn_ || (!group_->AnyTogglesOn() && !group_->allowSwitchOff)) {
            isOn_ = true;
            group_->NotifyToggleOn(this, notify);
        }
    }
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (graphic != nullptr) graphic->SetCanvasRendererAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::RegisterType() {
    ComponentRegistry::Instance()
        .Register<Toggle>("Toggle")
        .Field("isOn", &Toggle::isOn_)
        .Field("group", &Toggle::group_);
    Selectable::RegisterFields("Toggle");
    RefField<Toggle, Graphic>("Toggle", "graphic", &Toggle::graphic);
}

ToggleGroup::ToggleGroup() {
    LiveGroups().insert(this);
}

ToggleGroup::~ToggleGroup() {
    LiveGroups().erase(this);
    for (Toggle* t : toggles_) t->group_ = nullptr;
}

bool ToggleGroup::Alive(const ToggleGroup* g) {
    return g != nullptr && LiveGroups().count(g) > 0;
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase(toggles_, t);
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    // Listeners run inside this loop and may enable, disable or regroup toggles, which changes
    // toggles_, so the loop walks a copy.
    const std::vector<Toggle*> all = toggles_;
    for (Toggle* t : all) {
        if (t == on || !t->isOn_) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool keep = allowSwitchOff;
    // Without this, Set would turn the last lit toggle straight back on.
    allowSwitchOff = true;
    const std::vector<Toggle*> all = toggles_;
    for (Toggle* t : all) {
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = keep;
}

void ToggleGroup::RegisterType() {
    ComponentRegistry::Instance()
        .Register<ToggleGroup>("ToggleGroup")
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

}  // namespace naval
