/*
 * Holds at most one wait per battle condition: one map names the event to end, the other keeps the
 * timer that polls for it. OpenOnProtagonist fills both. Each tick of a timer runs Poll, which
 * asks Holds and, once the condition is met, lets OneDetectionOver drop the wait and end the event
 * through GuideEventFactoryMgr. The enemy roles that Holds needs are cached as registry indices,
 * which StartRun clears for a new battle.
 */
#include "ui/guide/GuideDetection.h"

#include "battle/actions/units/Unit.h"
#include "battle/common/Global.h"
#include "battle/objects/vision/FountainMgr.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/Timer.h"
#include "foundation/TimerMgr.h"
#include "foundation/tables/AttributeTarget.h"
#include "foundation/tables/UnitSubType.h"
#include "ui/guide/GuideEvent.h"

namespace naval {

namespace {

constexpr int kPollEveryMs = 500;
// 2^30 - 1 ms: the wait has no end of its own.
constexpr int kEndlessMs = 1073741823;

WarRoleMgr* Roles() {
    return WarRoleMgr::CurrentInstance();
}

WarRole* Self() {
    WarRoleMgr* roles = Roles();
    return roles != nullptr ? roles->GetSelf() : nullptr;
}

// Relies on the enum running without gaps from 0 to 7, so 8 is rejected. A condition added after
// Play_NoBattle has to become the new upper bound.
bool IsDefined(int type) {
    return type >= GuideDetection::ProtagonistCreat && type <= GuideDetection::Play_NoBattle;
}

// A role without a unit counts as not fighting, so Play_NoBattle holds for it.
bool InBattle(const WarRole& role) {
    const Unit* u = role.GetUnit();
    return u != nullptr && u->State() == UnitState::Battle;
}

bool IsEnemyBase(const WarRole* r) {
    return r != nullptr && r->m_Own == WarRoleOwn::BlueTeam && r->GetUnit() != nullptr &&
           r->GetUnit()->SubType() == UnitSubType::Base;
}

bool IsEnemyHero(const WarRole* r) {
    return r != nullptr && r->m_Own == WarRoleOwn::BlueTeam && r->m_type == WarRoleType::Hero;
}

}  // namespace

GuideDetection& GuideDetection::Instance() {
    static GuideDetection instance;
    return instance;
}

// A second wait on a condition replaces the first: opening 120 and then 121 on Play_Battle leaves
// just 121 to be ended, and AddTimer stops the timer of 120.
void GuideDetection::OpenOnProtagonist(int eventId, int type) {
    AddDetection(static_cast<DetectionType>(type), eventId);
    AddTimer(static_cast<DetectionType>(type), GetTimer(type));
}

void GuideDetection::AddDetection(DetectionType type, int eventId) {
    DetectionDic[type] = eventId;
}

void GuideDetection::AddTimer(DetectionType type, TimerHandle timer) {
    auto it = DetectionTimerDic.find(type);
    if (it != DetectionTimerDic.end()) {
        // Two timers of one condition would both end its next wait.
        if (it->second.id() != timer.id()) it->second.Stop();
        DetectionTimerDic.erase(it);
    }
    if (timer.id() != 0) DetectionTimerDic[type] = timer;
}

TimerHandle GuideDetection::GetTimer(int type) {
    if (!IsDefined(type)) return {};
    const auto t = static_cast<DetectionType>(type);
    // The timer is already running when the handle is returned. Release knows only handles stored
    // through AddTimer, so any other caller has to stop the timer itself.
    return TimerMgr::StartTimer(TimerMgr::TimerUpdateType_Commonly, TimerMgr::TimerType_Timer, kEndlessMs,
                                kPollEveryMs, [t](int) { GuideDetection::Instance().Poll(t); });
}

void GuideDetection::OneDetectionOver(DetectionType type, bool bDeleTimer) {
    auto d = DetectionDic.find(type);
    if (d != DetectionDic.end()) {
        const int eventId = d->second;
        DetectionDic.erase(d);
        GuideEventFactoryMgr::GetInstance().GuideEventFactoryOver(eventId);
    }
    auto t = DetectionTimerDic.find(type);
    if (t != DetectionTimerDic.end()) {
        TimerHandle timer = t->second;
        DetectionTimerDic.erase(t);
        if (bDeleTimer) {
            // On the way from Poll this runs inside the timer's own callback, so the timer is told
            // to end here rather than deleted as in Release.
            if (Timer* live = timer.Get()) live->SetIsEnd(true);
        }
    }
}

void GuideDetection::RecordPlayAttribute(int type) {
    if (type != 1) return;
    if (WarRole* self = Self()) Play_roleId = self->GetRoleId();
}

void GuideDetection::Release() {
    DetectionDic.clear();
    std::map<DetectionType, TimerHandle> timers = std::move(DetectionTimerDic);
    // A moved-from map is valid but its content is unspecified, so it is cleared explicitly.
    DetectionTimerDic.clear();
    for (auto& [type, timer] : timers) {
        if (TimerMgr* mgr = TimerMgr::GetInstance()) mgr->DelOneTimer(timer);
    }
}

void GuideDetection::StartRun() {
    Release();
    // Indices are only meaningful in the registry that gave them; in the next battle the same
    // number could name another role.
    EnemyBaseRole = 0;
    B_Hero = 0;
    Play_roleId = -1;
}

// The scan has no early exit, so the last matching blue role wins. A sunk base still matches,
// which the EnemyBase condition needs in order to see it dead.
WarRole* GuideDetection::EnemyBase_() {
    WarRoleMgr* roles = Roles();
    if (roles == nullptr) return nullptr;
    WarRole* cached = roles->GetWarRole(EnemyBaseRole);
    if (IsEnemyBase(cached)) return cached;
    EnemyBaseRole = 0;
    for (int32_t index : roles->GetBlueRoleList())
        if (IsEnemyBase(roles->GetWarRole(index))) EnemyBaseRole = index;
    return roles->GetWarRole(EnemyBaseRole);
}

WarRole* GuideDetection::EnemyHero_() {
    WarRoleMgr* roles = Roles();
    if (roles == nullptr) return nullptr;
    WarRole* cached = roles->GetWarRole(B_Hero);
    if (IsEnemyHero(cached)) return cached;
    B_Hero = 0;
    for (int32_t index : roles->GetBlueRoleList())
        if (IsEnemyHero(roles->GetWarRole(index))) B_Hero = index;
    return roles->GetWarRole(B_Hero);
}

// Without a local hero the conditions about that hero count as met, so a step is not held up by
// them; ProtagonistCreat is the exception. The call may also refresh the cached enemy indices.
bool GuideDetection::Holds(DetectionType type) {
    WarRole* self = Self();
    switch (type) {
        case ProtagonistCreat:
            return self != nullptr;
        case InFountain:
            return self == nullptr || FountainMgr::BWarRoleInFountain(self->m_nRoleIndex, self->m_Own);
        case Full_Hp:
            return self == nullptr || WarAPI::GetAttribute(self, AttributeTarget::HP, false) ==
                                          WarAPI::GetAttribute(self, AttributeTarget::HP, true);
        case EnemyBase: {
            const WarRole* base = EnemyBase_();
            // A missing base means not met, the reverse of a missing enemy hero below.
            return base != nullptr && base->GetUnit() != nullptr &&
                   base->GetUnit()->State() == UnitState::Dead;
        }
        case Play_Battle:
            return self == nullptr || InBattle(*self);
        case Detection_Ship:
            // Both ids must be known: with nothing noted, Play_roleId is -1 and the condition
            // stays false.
            return self == nullptr ||
                   (self->GetRoleId() >= 0 && Play_roleId >= 0 && self->GetRoleId() != Play_roleId);
        case R_B_HeroDistance: {
            if (self == nullptr) return true;
            const WarRole* hero = EnemyHero_();
            const Unit* hu = hero != nullptr ? hero->GetUnit() : nullptr;
            if (hu == nullptr || hu->Dead() || hu->State() == UnitState::Dead) return true;
            return Vector2d::Distance(self->GetPoint2d(), hero->GetPoint2d()) <=
                   Global::RangeConversion(FInt(800));
        }
        case Play_NoBattle:
            return self == nullptr || !InBattle(*self);
    }
    return false;
}

void GuideDetection::Poll(DetectionType type) {
    if (Holds(type)) OneDetectionOver(type, true);
}

}  // namespace naval
