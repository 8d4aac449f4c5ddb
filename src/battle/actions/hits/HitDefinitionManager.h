#pragma once

// The battle's live hit volumes in order of creation. The battle loop steps
// them once per logic frame (after the buff manager, before the skill
// manager) and clears them at battle end; volumes are reused, so a steady
// battle makes no new ones.

#include <cstdint>
#include <memory>
#include <vector>

#include "math/FInt.h"

namespace naval {

class HitDefinition;
class SkillItem;
class StateHasher;
class Unit;
namespace TAction {
struct AttackDef;
}

class HitDefinitionManager {
  public:
    static HitDefinitionManager& Instance();

    // A new volume of that attack for owner, armed and listed; null (and a log line) when it
    // cannot run.
    HitDefinition* Create(const TAction::AttackDef& data, Unit* owner, SkillItem* skillItem,
                          Unit* ammunitionOwner);
    // Appends; a volume listed already is not listed twice.
    void Add(HitDefinition* hitDefinition);
    // Unlists the volume (its first occurrence).
    void Remove(HitDefinition* hitDefinition);
    // View work of every volume.
    void Update(FInt deltaTime);
    // Steps every listed volume once, in list order; volumes made during the pass are stepped
    // in it, volumes that end leave the list without the next being passed over.
    void FixedUpdate(FInt deltaTime);
    // Battle end: stops and drops every volume.
    void Clear();

    const std::vector<HitDefinition*>& HitDefinitions() const { return list_; }
    size_t Count() const;
    void Hash(StateHasher& h) const;

  private:
    void Compact();

    std::vector<HitDefinition*> list_;
    std::vector<std::unique_ptr<HitDefinition>> owned_;
    std::vector<HitDefinition*> free_;
    // Unlisted during the current pass; reused once it is over.
    std::vector<HitDefinition*> ended_;
    bool walking_ = false;
};

}  // namespace naval
