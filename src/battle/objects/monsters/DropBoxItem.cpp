/*
 * Takes a drop box through its life on the combat clock. SetInfo places it and starts the wait,
 * CheckEnableTrigger opens the trigger, and then either BodyEnter gives a hero the buff or
 * CheckHide ends the box unused. Both ways end in Hide, which hands the box to the manager.
 * LogicUpdate drives the opening and the timeout, while CheckPickUpEnd has to be called separately
 * for the end of the pick-up show.
 */
#include "battle/objects/monsters/DropBoxItem.h"

#include "battle/actions/units/Unit.h"
#include "battle/common/BattleCensus.h"
#include "battle/common/StateHasher.h"
#include "battle/objects/monsters/BattleEffects.h"
#include "battle/objects/monsters/DropBoxManager.h"
#include "battle/roles/WarRole.h"
#include "battle/space/BodyBehaviour.h"
#include "foundation/CommonFunc.h"
#include "math/FSQuaternion.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace naval {

namespace {
IDropBoxLook g_stillLook;
IDropBoxLook* g_look = &g_stillLook;
}  // namespace

IDropBoxLook& IDropBoxLook::Current() {
    return *g_look;
}

void IDropBoxLook::Install(IDropBoxLook* look) {
    g_look = look != nullptr ? look : &g_stillLook;
}

void DropBoxItem::SetInfo(Vector2d pos, int32_t buffId) {
    ResetParms();
    _buffId = buffId;
    // Must be set before HasBodyComp, which moves the body to _pos.
    _pos = pos;
    if (!HasBodyComp()) {
        Debug::LogError("宝箱预设组件逻辑异常！！！");
        Hide();
        return;
    }
    AppearEff();
    _waitTrigger = true;
    // The comparisons are strict: a box set at 5000 opens at the first update after 6000. If that
    // is 6033, it hides at the first update after 16033.
    _appearTime = CommonFunc::GetNowTime() + _waitAppearTime;
}

void DropBoxItem::ResetParms() {
    _buffId = 0;
    _pos = Vector2d::zero();
    _waitTrigger = false;
    _appearTime = 0;
    _waitHide = false;
    _hideTime = 0;
}

bool DropBoxItem::HasBodyComp() {
    if (_body == nullptr) {
        // A body already on the object is taken as it is; handlers and trigger shape are set up
        // only for a newly added one.
        _body = gameObject()->GetComponent<BodyBehaviour>();
        if (_body == nullptr) {
            _body = gameObject()->AddComponent<BodyBehaviour>();
            // The handlers find the box through its object: a pooled box keeps its body.
            GameObject* self = gameObject();
            _body->SetTriggerEvent(
                [self](GameObject* other) {
                    if (DropBoxItem* b = self->GetComponent<DropBoxItem>()) b->BodyEnter(other);
                },
                [self](GameObject* other) {
                    if (DropBoxItem* b = self->GetComponent<DropBoxItem>()) b->BodyLeave(other);
                });
            _body->InitializeTrigger(self, _pos, FSQuaternion::identity, PhysicsLayer::DropBox, _checkRange);
        }
    }
    if (_body == nullptr) return false;
    // Needed on each call, since a reused box keeps its body but appears at another place.
    _body->SetPosition(_pos);
    return true;
}

void DropBoxItem::AppearEff() {
    IBattleEffects::Current().CreatEffect(box != nullptr ? box->transform() : transform(), kAppearEffect,
                                          1.0f, 1.0f, 1.0f);
    IDropBoxLook::Current().Appear(*this);
    gameObject()->SetActive(true);
    if (box != nullptr) box->SetActive(true);
}

void DropBoxItem::CheckEnableTrigger() {
    const int32_t now = CommonFunc::GetNowTime();
    if (!_waitTrigger || _appearTime >= now) return;
    EnableTrigger();
    _waitHide = true;
    _hideTime = now + _waitHideTime;
    _waitTrigger = false;
}

void DropBoxItem::EnableTrigger() {
    // The flag and the idle look come before ResetTrigger: BodyEnter turns heroes away while the
    // flag is false, and a pickup announced at once must not have its look replaced by the idle
    // one.
    triggerEnabled = true;
    EnableTriggerEff();
    // Heroes already on the spot are announced again.
    if (_body != nullptr) _body->ResetTrigger();
}

void DropBoxItem::EnableTriggerEff() {
    if (stayEff != nullptr) stayEff->SetActive(true);
    IDropBoxLook::Current().Idle(*this);
}

void DropBoxItem::CheckHide() {
    if (!_waitHide || _hideTime >= CommonFunc::GetNowTime()) return;
    DisappearEff();
    Hide();
    _waitHide = false;
}

void DropBoxItem::DisappearEff() {
    if (stayEff != nullptr) stayEff->SetActive(false);
    if (box != nullptr) box->SetActive(false);
}

void DropBoxItem::Hide() {
    triggerEnabled = false;
    _buffId = 0;
    effTimerRunning_ = false;
    gameObject()->SetActive(false);
    // Comes last, when the box's trigger, buff and show timer are already cleared, as the manager
    // may give it out again.
    if (DropBoxManager* m = DropBoxManager::CurrentInstance()) m->RemoveBoxItem(this);
}

void DropBoxItem::BodyEnter(GameObject* other) {
    if (!triggerEnabled || other == nullptr) return;
    const WarRole* role = other->GetComponent<WarRole>();
    Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
    // Dead units and units other than heroes leave the box untouched; the hero's camp is not
    // asked.
    if (unit == nullptr || unit->MainType() != UnitMainType::Hero || unit->Dead()) return;
    if (unit->Buff) unit->Buff->AddBuff(_buffId);
    BattleCensus::Note(CensusCount::DropBoxesPicked);
    TriggerEff();
    // One box gives one buff: a second hero entering during the pick-up show is turned away by
    // this flag.
    triggerEnabled = false;
}

void DropBoxItem::TriggerEff() {
    // Placed at a world pose and not under the box, whose object is switched off when the show
    // ends.
    IBattleEffects::Current().CreatEffect(transform()->position(), transform()->rotation(), kPickUpEffect,
                                          1.0f, 1.0f, 1.0f);
    if (stayEff != nullptr) stayEff->SetActive(false);
    IDropBoxLook::Current().PickUp(*this);
    effTimerRunning_ = true;
    // A pickup at 8000 sets 8900, and the first check after that hides the box.
    effEndTime_ = CommonFunc::GetNowTime() + kPickUpShowTime;
}

void DropBoxItem::CheckPickUpEnd() {
    if (effTimerRunning_ && effEndTime_ < CommonFunc::GetNowTime()) {
        effTimerRunning_ = false;
        Disable();
    }
}

void DropBoxItem::LogicUpdate() {
    // Opening goes first; it sets _hideTime 10000 ms ahead, so CheckHide cannot end the box in the
    // same update.
    CheckEnableTrigger();
    CheckHide();
}

void DropBoxItem::WaitToTrigger() {
    // A repeated call starts the full wait again from now.
    _waitTrigger = true;
    _appearTime = CommonFunc::GetNowTime() + _waitAppearTime;
}

void DropBoxItem::WaitToHide() {
    _waitHide = true;
    _hideTime = CommonFunc::GetNowTime() + _waitHideTime;
}

void DropBoxItem::OnDestroy() {
    effTimerRunning_ = false;
    // A destroyed box skips Hide, which would hand it back through RemoveBoxItem for reuse.
    if (DropBoxManager* m = DropBoxManager::CurrentInstance()) m->Forget(this);
}

void DropBoxItem::Hash(StateHasher& h) const {
    // Timers and flags that decide pickup and hiding go in; box and stayEff are view objects and
    // stay out.
    h.Add(serial);
    h.Add(_buffId);
    h.Add(_pos);
    h.Add(triggerEnabled);
    h.Add(_waitTrigger);
    h.Add(_appearTime);
    h.Add(_waitHide);
    h.Add(_hideTime);
    h.Add(effTimerRunning_);
    h.Add(effEndTime_);
}

}  // namespace naval
