/*
 * Binds the old battle window's controls and connects one button. Most references come from the
 * template through RegisterType, but two buttons are found by name in init, so the mediator calls
 * init before it touches them. The listener id from OnRegister is kept for OnRemove.
 */
#include "ui/battle/result/BattleUIView.h"

#include "app/windows/WindowRegistration.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"

namespace naval {

namespace {
// Two steps: find the holder object by name, then the control "Button" beneath it. Both holders
// have a child of that same name, so the search has to start at the holder's transform. A missing
// holder gives null.
Button* ButtonBelow(UIView& view, std::string_view holder) {
    GameObject* go = view.GetControlObject(holder);
    return go != nullptr ? view.GetControl<Button>("Button", go->transform()) : nullptr;
}
}  // namespace

void BattleUIView::RegisterType() {
    auto b = RegisterWindowView<BattleUIView>();
    b.Field("SetButton", &BattleUIView::SetButton)
        .Field("KillText", &BattleUIView::KillText)
        .Field("DeathText", &BattleUIView::DeathText)
        .Field("AssistText", &BattleUIView::AssistText)
        .Field("SignalImage", &BattleUIView::SignalImage)
        .Field("SignalText", &BattleUIView::SignalText)
        .Field("WeatherImage", &BattleUIView::WeatherImage)
        .Field("TimerText", &BattleUIView::TimerText)
        .Field("Killnum", &BattleUIView::Killnum)
        .Field("BeKillnum", &BattleUIView::BeKillnum)
        .Field("ChatButton", &BattleUIView::ChatButton)
        .Field("CollectionButton", &BattleUIView::CollectionButton)
        .Field("RetreatButton", &BattleUIView::RetreatButton)
        .Field("AttackButton", &BattleUIView::AttackButton)
        .Field("SuspendButton", &BattleUIView::SuspendButton)
        .Field("CastCancelButton", &BattleUIView::CastCancelButton)
        .Field("HeroMasgeButton", &BattleUIView::HeroMasgeButton)
        .Field("SkillButton", &BattleUIView::SkillButton)
        .Field("SkillButtonTwo", &BattleUIView::SkillButtonTwo)
        .Field("SkillButtonThree", &BattleUIView::SkillButtonThree)
        .Field("AddSkillButton", &BattleUIView::AddSkillButton)
        .Field("CureButton", &BattleUIView::CureButton);
}

void BattleUIView::init() {
    // These two are not in RegisterType's field list and stay null until this runs.
    CureButtonTwo = ButtonBelow(*this, "CureButtonTwo");
    PromptingButton = ButtonBelow(*this, "PromptingButton");
}

void BattleUIMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view);
}

void BattleUIMediator::OnRegister() {
    if (view == nullptr) return;
    // Must come before the check below, which would otherwise find CureButtonTwo null and add no
    // listener.
    view->init();
    if (view->CureButtonTwo != nullptr)
        ready_ = view->CureButtonTwo->onClick.AddListener([this] { SetReady(); });
}

void BattleUIMediator::OnRemove() {
    // The same null checks as in OnRegister, so ready_ is used only where a button exists to have
    // issued it.
    if (view != nullptr && view->CureButtonTwo != nullptr)
        view->CureButtonTwo->onClick.RemoveListener(ready_);
}

void BattleUIMediator::SetReady() {
    Debug::Log("Ready");
}

}  // namespace naval
