/*
 * Gathers what a skill tip shows by walking from the skill row to its first stage, and from there
 * to the attribute set for the level. A missing link ends the walk early and returns what was
 * filled so far, so a caller can get a name and description with no icon and a cooldown of 0.
 * CdLine turns a cooldown into display text through General.
 */
#include "ui/battle/buffs/SkillTipText.h"

#include <cstdio>

#include "battle/attributes/AttribType.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/roles/WarRole.h"
#include "foundation/tables/AttributeTarget.h"
#include "foundation/tables/SkillBase.h"
#include "foundation/tables/SkillStage.h"
#include "math/FInt.h"
#include "platform/engine/Debug.h"

namespace naval {

// Seven significant digits with trailing zeros dropped: 2.5f gives "2.5" and 12.0f gives "12".
std::string SkillTipText::General(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(v));
    return text;
}

std::string SkillTipText::CdLine(float seconds) {
    return "CD：" + General(seconds) + "秒";
}

SkillTipText SkillTipText::Read(int skillId, int level, const WarRole* reductionOf) {
    SkillTipText out;
    const SkillBase* row = SkillBaseManager::Instance().GetItem(skillId);
    if (row == nullptr) return out;
    out.found = true;
    out.name = row->Name;
    out.desc = row->GetDesc(level);
    const std::vector<int> stages = row->StageIds();
    const SkillStage* stage = stages.empty() ? nullptr : SkillStageManager::Instance().GetItem(stages.front());
    if (stage == nullptr) return out;
    out.icon = stage->Icon;
    const AttributeInfo* set = AttributeInfo::GetFullAttrib(stage->FullAttribID, level);
    if (set == nullptr) return out;
    float scale = 1.0f;
    if (reductionOf != nullptr && reductionOf->Attrib() != nullptr) {
        // The attribute is a percentage added to 100, so -20 gives a scale of 0.8, and a CD of
        // 5000 then becomes 0.8 * 5 = 4 seconds.
        const FInt r = (FInt(100) + reductionOf->Attrib()->GetAttribValue(AttribType::Max, AttributeTarget::AllCDReduction,
                                                                         ValueType::Final)) /
                       FInt(100);
        scale = r.ToFloat();
    }
    out.cd = scale * (set->GetFinalAttrib(AttributeTarget::CD).ToFloat() / 1000.0f);
    // A negative cooldown is only logged; the value still reaches the caller.
    if (out.cd < 0.0f) Debug::LogError("技能[" + std::to_string(skillId) + "]读取CD时间数据异常");
    return out;
}

}  // namespace naval
