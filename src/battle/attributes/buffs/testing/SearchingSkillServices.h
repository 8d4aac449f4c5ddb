#pragma once

// Skill services whose target searches are the battle's real search (the
// neutral services find nothing), for tests of effects that act on a skill's
// targets. Installed for the object's lifetime.

#include <vector>

#include "battle/actions/skills/SkillServices.h"
#include "battle/attributes/ActionUtil.h"

namespace naval::testing {

class SearchingSkillServices : public SkillServices {
  public:
    SearchingSkillServices() { SkillServices::Install(this); }
    ~SearchingSkillServices() override { SkillServices::Install(nullptr); }
    SearchingSkillServices(const SearchingSkillServices&) = delete;
    SearchingSkillServices& operator=(const SearchingSkillServices&) = delete;

    TransformData GetTransfromData(const RangeModeInfo& area, const Unit& owner, bool skillPos) override {
        return ActionUtil::GetTransfromData(area, owner, skillPos ? 1 : 0);
    }
    void SearchTypeTarget(const SelfInfo& s, const TargetInfo& t, std::vector<Unit*>& out) override {
        ActionUtil::SearchTypeTarget(s, t, out);
    }
    void SearchRangeTarget(const SelfInfo& s, const RangeModeInfo& r, std::vector<Unit*>& out) override {
        ActionUtil::SearchRangeTarget(s, r, out);
    }
};

}  // namespace naval::testing
