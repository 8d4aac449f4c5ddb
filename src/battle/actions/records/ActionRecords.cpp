/*
 * Finds actions and groups by walking their lists in stored order: the first match wins, null
 * entries are skipped, and the returned pointers stay owned by the lists.
 */
#include "battle/actions/records/ActionRecords.h"

namespace naval::TAction {

const Action* ActionGroup::GetAction(std::string_view actionId) const {
    for (const auto& action : actions) {
        if (action && action->id == actionId) return action.get();
    }
    return nullptr;
}

const Action* ActionGroup::GetAction(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= actions.size()) return nullptr;
    return actions[static_cast<size_t>(index)].get();
}

int32_t ActionGroup::GetActionIdx(std::string_view actionId) const {
    const std::string_view id = NormalizeActionID(actionId);
    // Counts null entries too. Without a match it ends on the last index, 2 for three actions, and
    // stays -1 for an empty list.
    int32_t index = -1;
    for (const auto& action : actions) {
        ++index;
        if (action && action->id == id) break;
    }
    return index;
}

std::string_view ActionGroup::NormalizeActionID(std::string_view actionId) {
    // Starts at 1 to keep the leading letter: "N0010b" gives "N0010".
    for (size_t i = 1; i < actionId.size(); ++i) {
        if (actionId[i] < '0' || actionId[i] > '9') return actionId.substr(0, i);
    }
    return actionId;
}

const ActionGroup* UnitActionInfo::GetActionGroup(int32_t groupId) const {
    for (const auto& group : ActionGroups) {
        if (group && group->groupID == groupId) return group.get();
    }
    return nullptr;
}

}  // namespace naval::TAction
