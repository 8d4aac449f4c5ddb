/*
 * Turns the keys that went down this frame into desktop actions by looking them up in one static
 * table. Pressed() keeps no state of its own: it reads Input::keysDown(), so its answer changes
 * once Input::BeginFrame() clears that list.
 */
#include "platform/input/DesktopKeys.h"

#include "platform/input/Input.h"

namespace naval {

const std::vector<DesktopKey>& DesktopKeys::Map() {
    static const std::vector<DesktopKey> map = {
        {DesktopAction::Skill1, KeyCode::Alpha1, "1", "cast the first skill at the mouse"},
        {DesktopAction::Skill2, KeyCode::Alpha2, "2", "cast the second skill at the mouse"},
        {DesktopAction::Skill3, KeyCode::Alpha3, "3", "cast the third skill at the mouse"},
        {DesktopAction::Skill4, KeyCode::Alpha4, "4", "cast the fourth skill at the mouse"},
        {DesktopAction::BackToBase, KeyCode::B, "B", "sail back to base"},
        {DesktopAction::Pause, KeyCode::P, "P", "pause a local battle, and go on"},
        {DesktopAction::Back, KeyCode::Escape, "Esc", "close the topmost window; in a battle with none, the settings"},
    };
    return map;
}

std::vector<DesktopAction> DesktopKeys::Pressed() {
    std::vector<DesktopAction> out;
    // The keys form the outer loop so that press order wins over table order: 3, W, P, 1 gives
    // Skill3, Pause, Skill1, with unbound W adding nothing.
    for (KeyCode key : Input::keysDown())
        for (const DesktopKey& k : Map())
            if (k.key == key) out.push_back(k.action);
    return out;
}

int DesktopKeys::SkillSlot(DesktopAction action) {
    switch (action) {
        case DesktopAction::Skill1:
            return 0;
        case DesktopAction::Skill2:
            return 1;
        case DesktopAction::Skill3:
            return 2;
        case DesktopAction::Skill4:
            return 3;
        default:
            // Not a slot, so test for it before indexing.
            return -1;
    }
}

}  // namespace naval
