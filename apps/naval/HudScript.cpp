/*
 * Produces scripted input in two ways. HudAimScript sends pointer events through UiDriver, as a
 * finger on the screen would, and spreads them over rendered frames. SailTo skips the interface
 * and returns a closure that works out a HandleClass from the hero's current position whenever it
 * is called.
 */
#include "HudScript.h"

#include <cmath>
#include <numbers>

#include "app/windows/UIManager.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/skills/SkillReleaseData.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiDriver.h"
#include "ui/battle/skills/NRightDownMediator.h"
#include "ui/battle/skills/NRightDownView.h"
#include "ui/battle/skills/SkillItemView.h"

namespace naval {

namespace {

constexpr int kFinger = 1;
constexpr int kDragSteps = 12;

// A skill draws an aim on the sea when its release type has a range ring.
bool DrawsAnAim(const SkillReleaseData* d) {
    if (d == nullptr || d->ReleaseRange <= FInt::Zero) return false;
    switch (d->Type) {
        case SkillReleaseType::Range:
        case SkillReleaseType::Direction:
        case SkillReleaseType::DirectionFan:
        case SkillReleaseType::DirectionLine:
        case SkillReleaseType::DirectionRectangle:
            return true;
        default:
            return false;
    }
}

// The first shown ship-skill button whose skill draws an aim, else the first shown one.
GameObject* AimButton() {
    // Null while the panel is not there or shows no usable button. Without a hero no skill can be
    // looked up, so the first shown button wins.
    UIManager* windows = UIManager::Instance();
    auto* panel = windows != nullptr ? windows->GetMediator<NRightDownMediator>("NRightDown") : nullptr;
    if (panel == nullptr || panel->view == nullptr) return nullptr;
    const WarRole* hero = WarAPI::Protagonist;
    const SkillModule* skills = hero != nullptr ? hero->Skill() : nullptr;
    GameObject* first = nullptr;
    for (SkillItemView* slot : panel->view->UnitSkill_UI) {
        if (slot == nullptr || slot->Btn == nullptr || !slot->Btn->activeInHierarchy()) continue;
        if (first == nullptr) first = slot->Btn;
        if (skills != nullptr && DrawsAnAim(skills->GetReleaseInfo(slot->Id, SkillSource::Unit)))
            return slot->Btn;
    }
    return first;
}

}  // namespace

// step_ is the whole state: -1 waits for the press, 0 is pressed, 1 to 12 are drag steps. No
// pointer-up is sent, so the aim stays held after the last step.
void HudAimScript::AfterFrame(long framesLeft) {
    if (step_ < 0) {
        // The test is for equality, so the button is looked for on one frame count only; if none
        // is shown then, later frames do not try again.
        if (framesLeft != kLead) return;
        GameObject* button = AimButton();
        if (button == nullptr) {
            Debug::LogWarning("naval: no skill button to aim with");
            return;
        }
        from_ = UiDriver::ScreenCenter(button);
        // Up and to the left of the button: over the sea, away from the panel's cancel area.
        to_ = from_ + Vector2{-260.0f, 180.0f};
        UiDriver::Events().PointerDown(kFinger, from_);
        step_ = 0;
        return;
    }
    if (step_ >= kDragSteps) return;
    ++step_;
    // Measured from the start point each time, so rounding does not add up: step 6 of 12 lies
    // (-130, 90) from the button, step 12 exactly on to_.
    UiDriver::Events().PointerMove(kFinger, from_ + (to_ - from_) * (static_cast<float>(step_) / kDragSteps));
}

ScriptedInput::Script SailTo(Vector2 target) {
    return [target](uint32_t) -> std::optional<HandleClass> {
        HandleClass h;
        const WarRoleMgr* roles = WarRoleMgr::CurrentInstance();
        const WarRole* self = roles != nullptr ? roles->GetSelf() : nullptr;
        if (self == nullptr) return h;
        const Vector2d at = self->GetPoint2d();
        const float dx = target.x - at.x.ToFloat();
        const float dz = target.y - at.y.ToFloat();
        // Compares squared distances, so no root is needed. The handle goes back with its
        // direction untouched, as it does when there is no hero yet.
        if (dx * dx + dz * dz <= 1.0f) return h;
        // Direction d heads 22 (d - 1) degrees from east towards north.
        float degrees = std::atan2(dz, dx) * 180.0f / std::numbers::pi_v<float>;
        if (degrees < 0.0f) degrees += 360.0f;
        // Due north is 90 / 22 = 4.09, so step 4 and Dir 5. An angle of 350 rounds to 16, which
        // the remainder turns into step 0, Dir 1 (east).
        const int step = static_cast<int>(std::lround(degrees / 22.0f)) % 16;
        h.dirParam.Dir = static_cast<uint16_t>(step + 1);
        return h;
    };
}

}  // namespace naval
