/*
 * Turns the desktop keys pressed in a frame into touches of the skill panel's buttons or into a
 * pause. Update maps each action to a slot, and Cast turns the slot into a skill id and hands the
 * aim to that skill's button. The panel is looked up anew for each cast, so nothing is held when
 * its window closes.
 */
#include "ui/battle/skills/BattleKeys.h"

#include "app/windows/UIManager.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/common/Global.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "platform/engine/Debug.h"
#include "platform/input/DesktopKeys.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Screen.h"
#include "ui/battle/skills/NRightDownMediator.h"
#include "ui/battle/skills/SkillItemView.h"

namespace naval {

namespace {

NRightDownMediator* Panel() {
    UIManager* windows = UIManager::Instance();
    return windows != nullptr && windows->IsOpen("NRightDown")
               ? windows->GetMediator<NRightDownMediator>("NRightDown")
               : nullptr;
}

}  // namespace

bool BattleKeys::Cast(int slot, Vector2 aim) {
    NRightDownMediator* panel = Panel();
    if (panel == nullptr) return false;
    // A negative slot skips the lookup below and keeps this id.
    int32_t id = SkillModule::kBackBaseSkill;
    if (slot >= 0) {
        // The ship's skills, then the skills its items carry, as the panel shows them.
        const auto k = static_cast<size_t>(slot);
        // With 3 ship skills and 2 item skills, slot 2 is the last ship skill, slots 3 and 4 are
        // item skills 0 and 1, and slot 5 returns false. The unsigned subtraction cannot wrap,
        // since it is reached only when k is at least ship.
        const size_t ship = panel->_usIds.size();
        if (k < ship)
            id = panel->_usIds[k];
        else if (k - ship < panel->_isIds.size())
            id = panel->_isIds[k - ship];
        else
            return false;
    }
    SkillItemView* button = panel->Button(id);
    // A hidden button refuses the key just as it could not be touched.
    if (button == nullptr || !button->gameObject()->activeInHierarchy()) return false;
    button->KeyCast(aim);
    return true;
}

Vector2 BattleKeys::AimAtMouse() {
    const WarRole* hero = WarAPI::Protagonist;
    const Camera* cam = Camera::main();
    if (hero == nullptr || cam == nullptr) return {};
    const Vector3 ship = cam->WorldToScreenPoint(hero->GetRolePos(), Screen::width(), Screen::height());
    const Vector3 mouse = Input::mousePosition();
    // A plain difference, not normalised: a ship at (640, 360) and a mouse at (900, 360) give
    // (260, 0).
    return {mouse.x - ship.x, mouse.y - ship.y};
}

void BattleKeys::Update() {
    for (DesktopAction action : DesktopKeys::Pressed()) {
        const int slot = DesktopKeys::SkillSlot(action);
        if (slot >= 0) {
            Cast(slot, AimAtMouse());
        } else if (action == DesktopAction::BackToBase) {
            Cast(-1, {});
        } else if (action == DesktopAction::Pause && pauseAllowed) {
            // Not while a fallen base holds the battle for its end.
            const SceneObjSprite* scene = SceneObjSprite::Instance();
            // A missing driver does not block the pause, but a missing scene does.
            const LockStepSDKManager* driver = LockStepSDKManager::Instance();
            if (scene == nullptr || !scene->NoServer || scene->FallenBaseIndex() != 0 ||
                (driver != nullptr && driver->status == eStatus::Finished))
                continue;
            Global::PauseAll = !Global::PauseAll;
            Debug::Log(std::string("naval: the local battle ") + (Global::PauseAll ? "pauses" : "goes on"));
        }
    }
}

}  // namespace naval
