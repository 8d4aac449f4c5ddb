#include "battle/attributes/buffs/BuffModule.h"

#include <algorithm>

#include "battle/attributes/buffs/BuffRecords.h"
#include "battle/common/StateHasher.h"

namespace naval {

void BuffModule::AddBuff(int32_t buffID) {
    added_.push_back(buffID);
}

void BuffModule::StopAllBuff() {
    added_.clear();
}

void BuffModule::StopBuff(int32_t buffId) {
    const auto it = std::find(added_.begin(), added_.end(), buffId);
    if (it != added_.end()) added_.erase(it);
}

void BuffModule::RemoveBuff(int32_t buffID) {
    added_.erase(std::remove(added_.begin(), added_.end(), buffID), added_.end());
}

bool BuffModule::HasBuff(int32_t buffID) const {
    return std::find(added_.begin(), added_.end(), buffID) != added_.end();
}

namespace {
const TAction::BuffTable*& Table() {
    static const TAction::BuffTable* table = nullptr;
    return table;
}
}  // namespace

void BuffModule::SetBuffTable(const TAction::BuffTable* table) {
    Table() = table;
}

const TAction::Buff* BuffModule::GetBuffRecord(int32_t buffID) const {
    if (Table() == nullptr || !HasBuff(buffID)) return nullptr;
    return Table()->GetBuff(buffID);
}

void BuffModule::FilterBuff(int32_t skillId) {
    filtered_.push_back(skillId);
}

void BuffModule::GetBuffAttribs(AttributeInfo&) const {}

void BuffModule::ProcessCheckBuff(int32_t mainCondition, const BuffCheckInfo*) {
    triggers_.push_back(mainCondition);
}

void BuffModule::Hash(StateHasher& h) const {
    h.Add(static_cast<uint64_t>(added_.size()));
    for (const int32_t id : added_) h.Add(id);
    h.Add(static_cast<uint64_t>(triggers_.size()));
}

}  // namespace naval
