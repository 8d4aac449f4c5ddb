/*
 * Drives the death overlay and its countdown. The death signal calls DeadTimeShow, which copies
 * the end time from the player's revive queue entry and sets ShowStart; Update then refreshes the
 * label until the time passes or, in the tutorial, the hero is alive again. ShowStart marks a
 * running countdown and gates both methods.
 */
#include "ui/battle/result/DeathMediator.h"

#include <algorithm>
#include <string>

#include "app/IRoomInformation.h"
#include "battle/actions/units/Unit.h"
#include "battle/common/LockStepTools.h"
#include "battle/roles/HeroReviveMgr.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "foundation/CommonFunc.h"
#include "foundation/Constant.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/battle/result/DeathView.h"

namespace naval {

namespace {
constexpr int kTutorialLevel = 2;

const HeroReviveMgr::ReviveCD* OwnEntry() {
    const IRoomInformation* room = LockStepTools::roomInformation();
    const HeroReviveMgr* queue = HeroReviveMgr::CurrentInstance();
    if (room == nullptr || queue == nullptr) return nullptr;
    // In queue order, the first entry of the local player.
    for (const HeroReviveMgr::ReviveCD& e : queue->Queue())
        if (e.PlayId == room->MyPlayerId()) return &e;
    return nullptr;
}
}  // namespace

void DeathMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view)(playerDeadSignal);
}

void DeathMediator::OnRegister() {
    if (view != nullptr) {
        view->init();
        // The overlay starts hidden, since the window opens before any death.
        CloseDeadTimeShow();
        if (view->DeathButton != nullptr)
            click_ = view->DeathButton->onClick.AddListener([this] { DeathInfo(); });
    }
    if (playerDeadSignal != nullptr) dead_ = playerDeadSignal->AddListener([this] { DeadTimeShow(); });
}

void DeathMediator::OnRemove() {
    if (view != nullptr && view->DeathButton != nullptr) view->DeathButton->onClick.RemoveListener(click_);
    if (playerDeadSignal != nullptr) playerDeadSignal->RemoveListener(dead_);
}

void DeathMediator::DeadTimeShow() {
    // A further death signal during a countdown changes nothing; the first end time stands.
    if (ShowStart) return;
    const HeroReviveMgr::ReviveCD* entry = OwnEntry();
    // The queue entry must exist when the signal arrives; without one no overlay appears for this
    // death.
    if (entry == nullptr) return;
    ShowStart = true;
    EndTime = entry->endTime;
    tutorial_ = Constant::WarlevelId == kTutorialLevel;
    if (view != nullptr) view->SetOverlay(true);
}

void DeathMediator::DeathInfo() {
    std::string parent;
    if (view != nullptr && view->DeathButton != nullptr)
        if (Transform* up = view->DeathButton->transform()->parent()) parent = up->gameObject()->name();
    Debug::Log("打开死亡信息面板===" + parent);
}

void DeathMediator::CloseDeadTimeShow() {
    if (view != nullptr) view->SetOverlay(false);
}

int32_t DeathMediator::ShownEnd() const {
    // Only the label uses this earlier end; Update still closes on the full EndTime.
    return tutorial_ ? EndTime - HeroReviveMgr::kTutorialHold : EndTime;
}

int32_t DeathMediator::SecondsLeft(int32_t now) const {
    // Whole seconds, rounded down: with the end at 20000 and now at 17500 it gives 2, and the last
    // second reads 0. The clamp keeps the label at 0 once the shown end has passed.
    return std::max(0, ShownEnd() - now) / 1000;
}

bool DeathMediator::HeroBack() const {
    const WarRole* hero = WarAPI::GetProtagonist();
    const Unit* unit = hero != nullptr ? hero->GetUnit() : nullptr;
    // A missing hero or unit counts as not back, so the overlay stays.
    return unit != nullptr && !unit->Dead();
}

void DeathMediator::Update() {
    if (!ShowStart) return;
    const int32_t now = CommonFunc::GetNowTime();
    // In the tutorial the hero comes back through its set pieces long before the queue's time.
    if (EndTime < now || (tutorial_ && HeroBack())) {
        ShowStart = false;
        CloseDeadTimeShow();
        return;
    }
    if (view != nullptr && view->DaojishiText != nullptr)
        view->DaojishiText->SetText(std::to_string(SecondsLeft(now)));
}

}  // namespace naval
