#include "battle/view/units/VisualModule1.h"

#include <algorithm>

#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "platform/render/Camera.h"
#include "platform/ui/Screen.h"

namespace naval {

bool VisualModule1::OnScreen(Vector3 s, int width, int height) {
    // Behind the camera the projection mirrors the point onto the screen: that is off screen.
    return s.z > 0.0f && -kOffset < s.x && s.x < static_cast<float>(width) + kOffset && -kOffset < s.y &&
           s.y < static_cast<float>(height) + kOffset;
}

bool VisualModule1::Decide(const Facts& f, bool onCamera, bool* onViewOut) {
    if (f.dead) {
        if (onViewOut != nullptr) *onViewOut = false;
        return false;
    }
    bool onView = true;
    if (!f.selfTeam && f.heroExists) onView = f.seen;
    // A role dying on screen stays drawn for its death show.
    if (onCamera && !onView) onView = f.deading;
    if (onViewOut != nullptr) *onViewOut = onView;
    const bool onViewInvisible = f.selfTeam || !f.invisible;
    return onView && onViewInvisible && onCamera;
}

VisualModule1::Facts VisualModule1::FactsOf(const WarRole& role, bool invisible) {
    Facts f;
    const Unit* unit = role.GetUnit();
    f.dead = unit == nullptr || unit->DeadEnd();
    f.deading = unit != nullptr && unit->Dead() && !unit->DeadEnd();
    f.selfTeam = unit != nullptr && unit->Camp() == UnitCamp::SelfTeam;
    f.invisible = invisible;
    const WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    const WarRole* hero =
        registry != nullptr ? registry->GetWarRole(registry->GetProtagonistIndex()) : nullptr;
    f.heroExists = hero != nullptr;
    if (hero != nullptr && !f.selfTeam) {
        const std::vector<int32_t>& seen = UnitServices::Current().GetNoSelfTeamList(hero->Own());
        f.seen = std::find(seen.begin(), seen.end(), role.GetRoleIndex()) != seen.end();
    }
    return f;
}

bool VisualModule1::RefreshVisualState(const WarRole& role, bool uiCamera) {
    const Facts facts = FactsOf(role, _onInvisible);
    if (facts.dead) return false;
    // The screen point needs only the main camera; the interface point also needs the
    // interface camera (a screen-space interface maps pixels to its own plane).
    if (const Camera* camera = Camera::main()) {
        mCamScrPos_ = camera->WorldToScreenPoint(role.GetRolePos(), Screen::width(), Screen::height());
        if (uiCamera) uiCamWorPos_ = Vector3(mCamScrPos_.x, mCamScrPos_.y, 0.0f);
    }
    _onCamera = OnScreen(mCamScrPos_, Screen::width(), Screen::height());
    return Decide(facts, _onCamera, &_onView);
}

}  // namespace naval
