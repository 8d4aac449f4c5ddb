/*
 * Pairs each trigger sub-condition with a parameter record of its kind, and tells which
 * sub-conditions count for a main condition.
 */
#include "battle/attributes/buffs/BuffTriggerRecords.h"

namespace naval::TAction {

void BTSData::Type(BuffTriggerSubCondition kind) {
    type = kind;
    // When the factory makes no record for the kind, the previous one stays and only type changes.
    if (std::unique_ptr<BuffTriggerSub> fresh = CreateBuffTriggerSub(kind)) data = std::move(fresh);
}

int32_t BuffTrigger::FilterCondition(BuffTriggerMainCondition main) {
    // Sub-condition bits that count per main condition (written as binary digit strings by the designers).
    switch (main) {
        case BuffTriggerMainCondition::TriggerOnHit:
            return 0b1101111101111;
        case BuffTriggerMainCondition::TriggerOnHurt:
            // Differs from the hit mask in bits 3 and 4 alone: here 4 counts and 3 does not.
            return 0b1101111110111;
        case BuffTriggerMainCondition::TriggerOnSkillRelease:
            return 0b1111000100001;
        case BuffTriggerMainCondition::TriggerOnOtherDead:
        case BuffTriggerMainCondition::TriggerOnControl:
            return 0b11000000000001;
        default:
            // An empty mask: no sub-condition counts for the other main conditions.
            return 0;
    }
}

int32_t BuffTrigger::GetFilterCondition() const {
    return FilterCondition(type);
}

}  // namespace naval::TAction
