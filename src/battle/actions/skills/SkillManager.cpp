#include "battle/actions/skills/SkillManager.h"

#include <utility>

#include "battle/common/StateHasher.h"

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
    return raw;
}

SkillItem* SkillManager::Get(SkillHandle handle) const {
    if (handle.index == 0 || handle.generation != generation_ || handle.index > skills.size()) return nullptr;
    return skills[handle.index - 1].get();
}

void SkillManager::FixedUpdate(FInt) {
    // The count is read anew each time: an item made during the pass is stepped in it too.
    for (size_t i = 0; i < skills.size(); ++i)
        if (skills[i]) skills[i]->FixedUpdate();
}

void SkillManager::Update(FInt) {
    for (size_t i = 0; i < skills.size(); ++i)
        if (skills[i]) skills[i]->Update();
}

void SkillManager::Clear() {
    skills.clear();
    ++generation_;
}

void SkillManager::Hash(StateHasher& h) const {
    h.Label("skills");
    h.Add(static_cast<uint64_t>(skills.size()));
    for (size_t i = 0; i < skills.size(); ++i) {
        const StateHasher::Part part(h, "skills", i);
        skills[i]->Hash(h);
    }
}

}  // namespace naval
