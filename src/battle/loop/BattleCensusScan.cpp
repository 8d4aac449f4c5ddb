#include "battle/loop/BattleCensusScan.h"

#include "battle/actions/records/SharedRecords.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttribType.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/common/BattleCensus.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"

namespace naval {

void ScanAttributeMaximums() {
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    if (registry == nullptr || BattleCensus::Current() == nullptr) return;
    for (const auto& [index, role] : registry->Roles()) {
        const Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
        const AttributeModule* attributes = role != nullptr ? role->Attrib() : nullptr;
        if (unit == nullptr || attributes == nullptr) continue;
        const AttributeInfo* current = attributes->CurrentAttrib();
        const AttributeInfo* max = attributes->Layer(AttribType::Max);
        if (current == nullptr || max == nullptr) continue;
        const int32_t end = static_cast<int32_t>(AttributeTarget::AttribMax);
        for (int32_t at = 0; at < end; ++at) {
            const FInt value = current->GetFinalValue(at);
            const FInt top = max->GetFinalValue(at);
            if (value > top) {
                BattleCensus::NoteAboveMaximum(unit->Serial(), role->Name(), at, value, top);
                break;
            }
        }
    }
}

std::string CensusText(const BattleCensus& census) {
    return census.Text(
        [](int32_t kind) { return std::string(TAction::EnumName(static_cast<TAction::BuffType>(kind))); });
}

}  // namespace naval
