/*
 * Looks up four buttons for the window and lets its mediator listen to one of them, whose click
 * writes a log line. The mediator's view has to be injected before OnRegister, which fills the
 * buttons and then subscribes.
 */
#include "ui/battle/result/PromptingView.h"

#include "app/windows/WindowRegistration.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"

namespace naval {

namespace {
Button* ButtonBelow(UIView& view, std::string_view holder) {
    GameObject* go = view.GetControlObject(holder);
    return go != nullptr ? view.GetControl<Button>("Button", go->transform()) : nullptr;
}
}  // namespace

void PromptingView::RegisterType() {
    RegisterWindowView<PromptingView>();
}

void PromptingView::init() {
    SkillButton = ButtonBelow(*this, "SkillButton");
    // The numbers cross over: "(1)" fills SkillButtonTwo, the one the mediator listens to, and
    // "(2)" fills SkillButtonOne.
    SkillButtonTwo = ButtonBelow(*this, "SkillButton (1)");
    SkillButtonOne = ButtonBelow(*this, "SkillButton (2)");
    AddSkillButton = ButtonBelow(*this, "AddSkillButton");
}

void PromptingMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view);
}

void PromptingMediator::OnRegister() {
    if (view == nullptr) return;
    view->init();
    if (view->SkillButtonTwo != nullptr)
        ready_ = view->SkillButtonTwo->onClick.AddListener([this] { SetReady(); });
}

void PromptingMediator::OnRemove() {
    // Same null checks as in OnRegister, since without the button no listener was added.
    if (view != nullptr && view->SkillButtonTwo != nullptr)
        view->SkillButtonTwo->onClick.RemoveListener(ready_);
}

void PromptingMediator::SetReady() {
    Debug::Log("Ready");
}

}  // namespace naval
