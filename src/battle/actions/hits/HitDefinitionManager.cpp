/*
 * Owns the hit volumes and steps the listed ones in order. Memory stays in owned_, while list_,
 * ended_ and free_ hold plain pointers that pass a volume from live to ended to reusable. During a
 * pass, removal only blanks the list slot, and Compact closes the gaps once the outermost pass is
 * over.
 */
#include "battle/actions/hits/HitDefinitionManager.h"

#include <algorithm>

#include "battle/actions/hits/HitDefinition.h"
#include "battle/common/StateHasher.h"

namespace naval {

HitDefinitionManager& HitDefinitionManager::Instance() {
    static HitDefinitionManager manager;
    return manager;
}

HitDefinition* HitDefinitionManager::Create(const TAction::AttackDef& data, Unit* owner, SkillItem* skillItem,
                                            Unit* ammunitionOwner) {
    HitDefinition* h = nullptr;
    if (!free_.empty()) {
        h = free_.back();
        free_.pop_back();
        h->Reset();
    } else {
        owned_.push_back(std::make_unique<HitDefinition>());
        h = owned_.back().get();
    }
    // A volume that fails to arm goes straight back to free_, and the next Create resets it before
    // use.
    if (!h->Init(data, owner, skillItem, ammunitionOwner)) {
        free_.push_back(h);
        return nullptr;
    }
    return h;
}

void HitDefinitionManager::Add(HitDefinition* hitDefinition) {
    if (hitDefinition == nullptr) return;
    if (std::find(list_.begin(), list_.end(), hitDefinition) != list_.end()) return;
    list_.push_back(hitDefinition);
}

void HitDefinitionManager::Remove(HitDefinition* hitDefinition) {
    const auto it = std::find(list_.begin(), list_.end(), hitDefinition);
    if (it == list_.end()) return;
    if (walking_) {
        // Taken out after the pass, so the walk keeps its place.
        *it = nullptr;
        // Held apart from free_ until the pass ends, so a Create later in the same pass cannot
        // reset a volume whose own step may still be running.
        ended_.push_back(hitDefinition);
        return;
    }
    list_.erase(it);
    free_.push_back(hitDefinition);
}

void HitDefinitionManager::Update(FInt deltaTime) {
    for (size_t i = 0; i < list_.size(); ++i)
        if (list_[i] != nullptr) list_[i]->Update(deltaTime);
}

void HitDefinitionManager::FixedUpdate(FInt deltaTime) {
    // A nested call leaves compaction to the outermost pass, whose index would otherwise shift.
    const bool outer = !walking_;
    walking_ = true;
    // By index: hits can start buffs that make further volumes, appended behind.
    for (size_t i = 0; i < list_.size(); ++i)
        if (list_[i] != nullptr) list_[i]->FixedUpdate(deltaTime);
    if (outer) {
        walking_ = false;
        Compact();
    }
}

void HitDefinitionManager::Compact() {
    // An ended volume keeps its last state until it is reused.
    for (HitDefinition* h : ended_) free_.push_back(h);
    ended_.clear();
    std::erase(list_, nullptr);
}

void HitDefinitionManager::Clear() {
    for (size_t i = list_.size(); i-- > 0;) {
        if (list_[i] != nullptr) list_[i]->Stop();
        list_[i] = nullptr;
    }
    list_.clear();
    ended_.clear();
    free_.clear();
    // Destroys the volumes, so pointers handed out by Create must not be used after this.
    owned_.clear();
    walking_ = false;
}

size_t HitDefinitionManager::Count() const {
    return static_cast<size_t>(
        std::count_if(list_.begin(), list_.end(), [](const HitDefinition* h) { return h != nullptr; }));
}

void HitDefinitionManager::Hash(StateHasher& h) const {
    // Blanked slots are left out of both count and contents, so the hash is the same before and
    // after Compact.
    h.Add(static_cast<uint64_t>(Count()));
    for (const HitDefinition* d : list_)
        if (d != nullptr) d->Hash(h);
}

}  // namespace naval
