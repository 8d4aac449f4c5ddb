#pragma once

#include <string>

namespace naval {

class WarRole;

// The texts of one skill as the tips show them: its row's name and its
// description at a level, the first stage's icon and its cooldown in seconds.
struct SkillTipText {
    bool found = false;  // the skill row exists
    std::string name;
    std::string desc;
    std::string icon;  // empty when the row has no stage row
    float cd = 0.0f;

    // With a hero, the cooldown is scaled by the hero's cooldown reduction (the description tip);
    // without, it is the stage's own (the replace-skill panel).
    static SkillTipText Read(int skillId, int level, const WarRole* reductionOf);
    // The seconds line "CD：{0}秒" (general number format).
    static std::string CdLine(float seconds);
    // A float in the general number format (as few digits as it needs).
    static std::string General(float v);
};

}  // namespace naval
