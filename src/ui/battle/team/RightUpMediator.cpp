/*
 * Turns clicks on the command buttons into input records and, when a command signal arrives, shows
 * the prompt and runs the cooldown. The cover images double as state: Send reads a cover's fill to
 * decide whether a button may act, and Update drains the covers while CollectionStart is set.
 * Update also refreshes scores and clock through Show, which remembers the last value of each
 * text. OnRegister attaches the handlers, and OnRemove has to undo them because several capture
 * this mediator.
 */
#include "ui/battle/team/RightUpMediator.h"

#include <algorithm>
#include <iterator>

#include "app/IRoomInformation.h"
#include "app/windows/UIButtonTrigger.h"
#include "app/windows/UIManager.h"
#include "battle/actions/units/Unit.h"
#include "battle/common/HandleClass.h"
#include "battle/common/LockStepTools.h"
#include "battle/economy/WarNoteValue.h"
#include "battle/loop/InputManager.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/CommonFunc.h"
#include "foundation/audio/GameMusicMgr.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/battle/team/RightUpView.h"

namespace naval {

namespace {

struct CommandLook {
    const char* picture;  // atlas "RightUpRes"
    const char* label;    // built-in "UI/Texture/GameScene/"
    int sound;            // "GameMusic" row
};
// Indexed by the SignalType value, so the order must stay Attack, Retreat, Collection. A new
// command needs a row here and a case in CoverOf.
constexpr CommandLook kLooks[] = {{"jingong", "jg", 15}, {"chetui", "ct", 16}, {"jihe", "jh", 17}};
constexpr int kButtonSound = 102;

// A missing image reads as 0, which Send takes as "not cooling down".
float Fill(const Image* image) {
    return image != nullptr ? image->fillAmount() : 0.0f;
}

// The clamp lets the cooldown end exactly: a slightly negative remainder becomes 0.0, the value
// that Send and Update compare against.
void SetFill(Image* image, float value) {
    if (image != nullptr) image->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
}

}  // namespace

void RightUpMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view)(roleInitSignal)(rightupSignal);
}

// Each listener is stored together with its own undo step. The step keeps a plain pointer to the
// button, so the button must still exist when OnRemove runs.
void RightUpMediator::Bind(Button* button, std::function<void()> fn) {
    if (button == nullptr) return;
    const auto id = button->onClick.AddListener(std::move(fn));
    unbind_.push_back([button, id] { button->onClick.RemoveListener(id); });
}

void RightUpMediator::OnRegister() {
    // Forget what the previous texts showed, so the first Update writes every score and the clock
    // again.
    for (Shown& s : shown_) s = {};
    if (view == nullptr) return;
    // The bindings below read the view's control pointers, so init has to come before them.
    view->init();
    view->SetTransformOffOn(view->PromptingTran, false);
    Bind(view->ChatButton, [] {});
    Bind(view->CollectionButton, [this] { Collection(); });
    Bind(view->RetreatButton, [this] { Retreat(); });
    Bind(view->AttackButton, [this] { Attack(); });
    Bind(view->HeroMasgeButton, [] {});
    if (view->PromptingTran != nullptr)
        Bind(view->PromptingTran->gameObject()->GetComponent<Button>(), [this] { Prompting(); });
    if (view->SetButton != nullptr)
        UIButtonTrigger::Get_HMusic(view->SetButton->gameObject(), kButtonSound)->onClick =
            [this](GameObject*) { SetButton(); };
    if (view->WeatherImage != nullptr)
        UIButtonTrigger::Get(view->WeatherImage->gameObject())->onClick = [](GameObject*) {};
    if (roleInitSignal != nullptr) roleInit_ = roleInitSignal->AddListener([this] { SetSelfWarRole(); });
    if (rightupSignal != nullptr)
        rightUp_ =
            rightupSignal->AddListener([this](const int& kind, const int& id) { RightUpSignal(kind, id); });
}

void RightUpMediator::OnRemove() {
    for (auto& undo : unbind_) undo();
    unbind_.clear();
    if (view != nullptr) {
        // Trigger handlers are assigned directly and have no entry in unbind_, so they are cleared
        // by hand.
        if (view->SetButton != nullptr)
            if (auto* t = view->SetButton->gameObject()->GetComponent<UIButtonTrigger>())
                t->onClick = nullptr;
        if (view->WeatherImage != nullptr)
            if (auto* t = view->WeatherImage->gameObject()->GetComponent<UIButtonTrigger>())
                t->onClick = nullptr;
    }
    if (roleInitSignal != nullptr) roleInitSignal->RemoveListener(roleInit_);
    if (rightupSignal != nullptr) rightupSignal->RemoveListener(rightUp_);
    roleInit_ = rightUp_ = 0;
}

void RightUpMediator::OnHide() {
    if (view != nullptr) view->SetTransformOffOn(view->PromptingTran, false);
}

// The role is looked up by index on every call instead of being kept as a pointer. Null before the
// role-init signal or when no registry exists.
WarRole* RightUpMediator::self() const {
    const WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    return registry != nullptr && selfIndex_ >= 0 ? registry->GetWarRole(selfIndex_) : nullptr;
}

void RightUpMediator::SetSelfWarRole() {
    const WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    const WarRole* role = registry != nullptr ? registry->GetSelf() : nullptr;
    selfIndex_ = role != nullptr ? role->GetRoleIndex() : -1;
}

Image* RightUpMediator::CoverOf(SignalType kind) const {
    if (view == nullptr) return nullptr;
    switch (kind) {
        case SignalType::Attack:
            return view->AttackCD;
        case SignalType::Retreat:
            return view->RetreatCD;
        case SignalType::Collection:
            return view->CollectionCD;
    }
    return nullptr;
}

// Only queues a record; prompt and cooldown are left to RightUpSignal. A click is dropped while
// the button's cover is not empty, or when the own hero is missing, has no unit or is dead.
void RightUpMediator::Send(SignalType kind) {
    if (Fill(CoverOf(kind)) != 0.0f) return;
    const WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    const WarRole* role = registry != nullptr ? registry->GetSelf() : nullptr;
    if (role == nullptr || role->GetUnit() == nullptr || role->GetUnit()->State() == UnitState::Dead) return;
    // The cooldown starts when the command's frame comes back, on every client of the side alike.
    const IRoomInformation* room = LockStepTools::roomInformation();
    // The first parameter carries the command kind and the second the sender's player id, or 0
    // without a room.
    if (InputManager* input = InputManager::Instance())
        input->SetOtherParam(static_cast<int32_t>(HandleEnum::PlayerSignal0), static_cast<int32_t>(kind),
                             room != nullptr ? room->MyPlayerId() : 0);
}

void RightUpMediator::RightUpSignal(int kind, int playerId) {
    // Any client may send any number: a kind this window has no command for shows nothing and
    // must not lock the three buttons of the whole side.
    if (kind < 0 || kind >= static_cast<int>(std::size(kLooks)) || view == nullptr) return;
    const CommandLook& look = kLooks[kind];
    GameMusicMgr::effect(look.sound);
    // The label goes before the picture here, the reverse of their order in CommandLook.
    view->PromptingTranChange(view->PromptingTran, look.label, look.picture, playerId);
    // Only the attack cover is filled here; the next Update writes all three from the shared
    // timer. Reading the fill back means that without an attack cover no cooldown starts.
    SetFill(view->AttackCD, 1.0f);
    if (Fill(view->AttackCD) == 1.0f) CollectionStart = true;
}

void RightUpMediator::Prompting() {
    if (view != nullptr) view->SetTransformOffOn(view->PromptingTran, false);
}

void RightUpMediator::SetButton() {
    Debug::Log("Ready");
    if (UIManager* windows = UIManager::Instance()) windows->OpenWindow("MusicSettingView");
}

// Skips the write when the same text object already shows the same value. The pointer is compared
// too, so a replaced text is filled even if the number did not change. The clock field is cached
// in seconds and turned back into milliseconds for ClockText.
void RightUpMediator::Show(Text* text, int64_t value, ShownField field) {
    if (text == nullptr) return;
    Shown& shown = shown_[field];
    if (shown.text == text && shown.value == value) return;
    shown = {text, value};
    text->SetText(field == kClockSeconds ? RightUpView::ClockText(static_cast<int>(value) * 1000)
                                         : std::to_string(value));
}

void RightUpMediator::SetKillValue() {
    if (view == nullptr) return;
    // Without an own role or unit the personal scores keep their last text, while team scores and
    // clock go on.
    if (const WarRole* role = self(); role != nullptr && role->GetUnit() != nullptr) {
        Show(view->KillText, role->KillPlayerNumber, kKills);
        Show(view->DeathText, role->DeadNumber, kDeaths);
        Show(view->AssistText, role->AssistNumber, kAssists);
    }
    if (const WarNoteValue* notes = WarNoteValue::Instance()) {
        Show(view->BlueKillnum, notes->RedKillNummber, kBlueKills);
        Show(view->RedKillnum, notes->BlueKillNumber, kRedKills);
    }
    // The clock shows whole seconds.
    const int now = CommonFunc::GetNowTime();
    // 61,500 ms becomes 61, so the text is rebuilt once a second instead of every frame. Zero and
    // negative times show as 0.
    Show(view->TimerText, now > 0 ? now / 1000 : 0, kClockSeconds);
}

void RightUpMediator::Update() {
    if (view == nullptr) return;
    if (CollectionStart) {
        Collectiontimer += Time::deltaTime();
        // All covers are computed from the same seconds left, so they reach zero in the same frame
        // even if the cold times differ. With 5-second times, 2.5 s elapsed leaves 2.5 / 5 = 0.5
        // on each.
        const float left = CollectionColdTime - Collectiontimer;
        SetFill(view->CollectionCD, left / CollectionColdTime);
        SetFill(view->RetreatCD, left / RetreatColdTime);
        SetFill(view->AttackCD, left / AttackColdTime);
        // The collection cover decides the end for all three. The timer is reset here, ready for
        // the next command, and the prompt disappears with the cooldown.
        if (Fill(view->CollectionCD) == 0.0f) {
            Collectiontimer = 0.0f;
            CollectionStart = false;
            view->SetTransformOffOn(view->PromptingTran, false);
        }
    }
    SetKillValue();
}

}  // namespace naval
