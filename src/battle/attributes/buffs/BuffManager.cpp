#include "battle/attributes/buffs/BuffManager.h"

#include <algorithm>

#include "battle/actions/units/Unit.h"
#include "battle/attributes/buffs/BuffItem.h"
#include "battle/attributes/buffs/BuffModule.h"
#include "battle/attributes/buffs/BuffRecords.h"
#include "battle/attributes/buffs/BuffSearchData.h"
#include "battle/attributes/buffs/BuffTableLoader.h"
#include "battle/common/StateHasher.h"

namespace naval {

BuffManager& BuffManager::Instance() {
    static BuffManager instance;
    return instance;
}

void BuffManager::UseTable(const TAction::BuffTable* table) {
    index_.clear();
    BuffSearchData::Clear();
    table_ = table != nullptr ? table : loaded_.get();
    if (table_ != nullptr)
        for (const auto& buff : table_->BuffList)
            if (buff) index_.emplace(buff->ID, buff.get());  // the first of an id wins
}

void BuffManager::EnsureTable() {
    if (table_ != nullptr || loadTried_) return;
    // One attempt per process: a missing or broken table is reported once by the loader, and
    // every later lookup answers "no such buff" instead of failing again at each add.
    loadTried_ = true;
    loaded_ = BuffTableLoader::Load();
    UseTable(nullptr);
}

const TAction::Buff* BuffManager::GetBuffInfo(int32_t buffId) {
    EnsureTable();
    const auto it = index_.find(buffId);
    return it == index_.end() ? nullptr : it->second;
}

const TAction::BuffTable* BuffManager::Table() {
    EnsureTable();
    return table_;
}

BuffTiming* BuffManager::Timing(const TAction::Buff& buff) {
    // One record per id, kept at one address for the whole battle (items hold it); a definition
    // of another table (tests swap tables) starts it afresh.
    BuffTiming& t = timings_[buff.ID];
    if (t.source_ != &buff) {
        t.duration_ = buff.Duration;
        t.delayTime_ = buff.DelayTime;
        t.source_ = &buff;
        t.writes_ = &timingWrites_;
        ++timingWrites_;
    }
    return &t;
}

BuffItem* BuffManager::Add(std::unique_ptr<BuffItem> item) {
    BuffItem* raw = item.get();
    if (raw != nullptr) items_.push_back(std::move(item));
    return raw;
}

void BuffManager::Remove(BuffItem* item) {
    if (item == nullptr) return;
    for (auto& slot : items_) {
        if (slot.get() != item) continue;
        retired_.push_back(std::move(slot));
        holes_ = true;
        if (walks_ == 0) Compact();
        item->ClearAttrib();
        return;
    }
}

void BuffManager::Compact() {
    if (!holes_) return;
    std::erase(items_, nullptr);
    holes_ = false;
}

void BuffManager::EndWalk() {
    if (--walks_ == 0) Compact();
}

void BuffManager::FixedUpdate(FInt) {
    // No item's code is running here: items removed since the last step can go.
    if (walks_ == 0) retired_.clear();
    if (items_.empty()) return;
    BeginWalk();
    for (size_t i = 0; i < items_.size(); ++i) {
        BuffItem* item = items_[i].get();
        if (item == nullptr) continue;
        if (!item->isTrigger) {
            if (item->CurMainConditionStatus != 0) continue;
            item->isTrigger = true;
        }
        item->ProcessBuff_New();
    }
    EndWalk();
}

void BuffManager::Clear() {
    // The units keep their modules until their roles go: they must not reach the items any more.
    for (const auto& item : items_)
        if (item && item->Owner != nullptr && item->Owner->Buff) item->Owner->Buff->ForgetAll();
    for (const auto& item : items_)
        if (item) item->ClearAttrib();
    items_.clear();
    retired_.clear();
    timings_.clear();
    ++timingWrites_;
    hooks_ = BuffObjectHooks{};
    walks_ = 0;
    holes_ = false;
}

size_t BuffManager::Count() const {
    return static_cast<size_t>(
        std::count_if(items_.begin(), items_.end(), [](const auto& i) { return i != nullptr; }));
}

void BuffManager::Hash(StateHasher& h) const {
    StateHasher::OneWalk(h, [this](auto& w) {
        w.Add(static_cast<uint64_t>(Count()));
        for (const auto& item : items_) {
            if (!item) continue;
            w.Add(item->ID);
            w.Add(item->Owner != nullptr ? item->Owner->Serial() : 0u);
        }
    });
    // The records change with an effect's rewrite or a new id alone: a walk of the map's nodes
    // only then.
    h.AddKeptRun(keptTimings_, timingWrites_, [this](StateHasher& f) {
        f.Add(static_cast<uint64_t>(timings_.size()));
        for (const auto& [id, t] : timings_) {
            f.Add(id);
            f.Add(t.duration_);
            f.Add(t.delayTime_);
        }
    });
}

}  // namespace naval
