#include "battle/actions/skills/SkillManager.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/skills/SkillProcess.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/common/StateHasher.h"
#include "math/StateMix.h"

namespace naval {

SkillManager& SkillManager::Instance() {
    static SkillManager instance;
    return instance;
}

SkillItem* SkillManager::Add(std::unique_ptr<SkillItem> item) {
    if (!item) return nullptr;
    SkillItem* raw = item.get();
    skills.push_back(std::move(item));
    raw->handle_ = SkillHandle{static_cast<uint32_t>(skills.size()), generation_};
    // Last in the order: a pass under way steps it too.
    stepping_.push_back(static_cast<uint32_t>(skills.size() - 1));
    open_.push_back(static_cast<uint32_t>(skills.size() - 1));
    if (skills.size() > heldBits_.size() * 64) heldBits_.push_back(0);
    return raw;
}

SkillItem* SkillManager::Get(SkillHandle handle) const {
    if (handle.index == 0 || handle.generation != generation_ || handle.index > skills.size()) return nullptr;
    return skills[handle.index - 1].get();
}

void SkillManager::FixedUpdate(FInt) {
    // The count is read anew each time: an item made or attached behind the pass's place during
    // it is stepped in it too. An item found detached is dropped, as it steps nothing.
    bool dropped = false;
    for (cursor_ = 0; cursor_ < stepping_.size(); ++cursor_) {
        SkillItem* item = skills[stepping_[cursor_]].get();
        if (item->Detached())
            dropped = true;
        else
            item->FixedUpdate();
    }
    if (dropped) std::erase_if(stepping_, [this](uint32_t i) { return skills[i]->Detached(); });
}

void SkillManager::NoteAttached(SkillHandle handle) {
    if (Get(handle) == nullptr) return;
    const uint32_t place = handle.index - 1;
    const auto at = std::lower_bound(stepping_.begin(), stepping_.end(), place);
    if (at != stepping_.end() && *at == place) return;  // not dropped yet
    // Before the pass's place (the item it is stepping stays the one under the cursor).
    if (cursor_ < stepping_.size() && at - stepping_.begin() <= static_cast<std::ptrdiff_t>(cursor_))
        ++cursor_;
    stepping_.insert(at, place);
}

void SkillManager::Update(FInt) {
    for (size_t i = 0; i < skills.size(); ++i)
        if (skills[i]) skills[i]->Update();
}

void SkillManager::Clear() {
    skills.clear();
    stepping_.clear();
    open_.clear();
    heldRoles_.clear();
    heldBits_.clear();
    sealedSum_ = 0;
    ++generation_;
}

namespace {

// The key of the value at place i of a hasher's values (statemix::Mix::Add).
uint64_t KeyAt(size_t i) {
    return statemix::Seed + (static_cast<uint64_t>(i) + 1) * statemix::Step;
}

}  // namespace

void SkillManager::Hold(SkillItem& item, uint32_t place) const {
    const IUnitRole* role = item.role_;
    // A role's items are mostly made together, so its entry is mostly the last one.
    HeldRole* held = !heldRoles_.empty() && heldRoles_.back().role == role ? &heldRoles_.back() : nullptr;
    if (held == nullptr)
        for (HeldRole& r : heldRoles_)
            if (r.role == role) held = &r;
    if (held == nullptr) {
        HeldRole& r = heldRoles_.emplace_back();
        r.role = role;
        r.index = role->GetRoleIndex();
        r.hasExp = role->HasExp();
        if (r.hasExp) r.level = role->Level();
        held = &r;
    }
    HeldItem& e = held->items.emplace_back();
    e.place = place;
    heldBits_[place / 64] |= uint64_t{1} << (place % 64);
    const size_t from = held->sets.size();
    if (const SkillProcess* process = item.process_.get())
        for (const AttributeInfo* set : process->attrib)
            if (set != nullptr) {
                held->sets.push_back(set);
                e.sealedSets += set->Changes();
            }
    e.setsCount = static_cast<uint32_t>(held->sets.size() - from);
    held->sealedTotal += e.sealedSets;
}

void SkillManager::CheckHeld(bool keep, uint64_t& sum) const {
    if (keep && SkillModule::Mode != heldMode_) {
        for (HeldRole& r : heldRoles_)
            for (const HeldItem& e : r.items)
                if (Held(e.place)) Unseal(*skills[e.place]);
        heldRoles_.clear();
        heldMode_ = SkillModule::Mode;
    }
    const bool modeMoved = SkillModule::Mode != heldMode_;
    const bool noneOpened = unseals_ == unsealsChecked_;
    for (size_t at = 0; at < heldRoles_.size();) {
        HeldRole& r = heldRoles_[at];
        // Mostly nothing of a role moved: with all its items still held (so their sets stand),
        // one sum of all its sets and one read of the role tell it.
        if (!modeMoved) {
            bool allHeld = true;
            if (!noneOpened)
                for (const HeldItem& e : r.items) allHeld &= Held(e.place);
            if (allHeld) {
                uint64_t total = 0;
                for (const AttributeInfo* set : r.sets) total += set->Changes();
                if (total == r.sealedTotal && !r.role->IndexOrLevelDiffers(r.index, r.hasExp, r.level)) {
                    ++at;
                    continue;
                }
            }
        }
        // The role is read only once an item still held under it is found: an item opened since
        // its seal may have lost its role, and the role may be gone. So are the sets: an opened
        // item's may be gone.
        bool roleRead = false, roleMoved = false;
        size_t kept = 0, keptSets = 0, from = 0;
        uint64_t keptTotal = 0;
        const size_t count = r.items.size();
        for (size_t j = 0; j < count; ++j) {
            const HeldItem& e = r.items[j];
            const AttributeInfo* const* sets = r.sets.data() + from;
            from += e.setsCount;
            if (!Held(e.place)) continue;
            if (!roleRead) {
                roleMoved = modeMoved || r.role->IndexOrLevelDiffers(r.index, r.hasExp, r.level);
                roleRead = true;
            }
            uint64_t setChanges = 0;
            for (uint32_t k = 0; k < e.setsCount; ++k) setChanges += sets[k]->Changes();
            if (roleMoved || setChanges != e.sealedSets) {
                // Out of the sealed sum: opened, or (a tapped walk) its term as it is now in place
                // of the sealed one.
                SkillItem& item = *skills[e.place];
                if (keep)
                    Unseal(item);
                else
                    sum += statemix::Term(item.Value(false), KeyAt(e.place)) - item.sealedTerm_;
                continue;
            }
            if (!keep) continue;
            // Moved down only behind a dropped item.
            if (kept != j) {
                std::copy(sets, sets + e.setsCount, r.sets.begin() + static_cast<std::ptrdiff_t>(keptSets));
                r.items[kept] = e;
            }
            ++kept;
            keptSets += e.setsCount;
            keptTotal += e.sealedSets;
        }
        if (keep) {
            r.items.resize(kept);
            r.sets.resize(keptSets);
            r.sealedTotal = keptTotal;
            if (kept == 0) {
                heldRoles_[at] = std::move(heldRoles_.back());
                heldRoles_.pop_back();
                continue;
            }
        }
        ++at;
    }
    // Every entry left is held: the ones opened, here too, are gone.
    if (keep) unsealsChecked_ = unseals_;
}

uint64_t SkillManager::ItemsValue(bool keep) const {
    // The held items first: one they open leaves the sealed sum before it is read.
    uint64_t sum = 0;
    CheckHeld(keep, sum);
    sum += sealedSum_;
    size_t kept = 0;
    for (const uint32_t i : open_) {
        SkillItem& item = *skills[i];
        const uint64_t term = statemix::Term(item.Value(keep), KeyAt(i));
        sum += term;
        const SkillProcess* process = item.process_.get();
        if (keep && (process == nullptr || process->TickingTimer() == nullptr)) {
            item.sealed_ = true;
            item.sealedTerm_ = term;
            if (process != nullptr) item.process_->sealed_ = true;
            sealedSum_ += term;
            if (item.role_ != nullptr) Hold(item, i);
        } else {
            open_[kept++] = i;
        }
    }
    if (keep) open_.resize(kept);
    // As a hasher given the items' values one by one gives it.
    return statemix::Finish(sum, statemix::Seed + static_cast<uint64_t>(skills.size()) * statemix::Step);
}

void SkillManager::Unseal(SkillItem& item) const {
    if (!item.sealed_) return;
    item.sealed_ = false;
    const uint32_t place = item.handle_.index - 1;
    heldBits_[place / 64] &= ~(uint64_t{1} << (place % 64));
    if (item.process_) item.process_->sealed_ = false;
    sealedSum_ -= item.sealedTerm_;
    open_.push_back(item.handle_.index - 1);
    ++unseals_;
}

void SkillManager::Hash(StateHasher& h) const {
    h.Label("skills");
    h.Add(static_cast<uint64_t>(skills.size()));
    h.Label("items");
    if (!h.Tapped()) {
        h.Add(ItemsValue(true));
        return;
    }
    h.AddFolded(ItemsValue(false), [this](StateHasher& f) {
        for (size_t i = 0; i < skills.size(); ++i) {
            // A skill adds one value of its own.
            const StateHasher::Named part(f, "skills", i);
            skills[i]->Hash(f);
        }
    });
}

}  // namespace naval
