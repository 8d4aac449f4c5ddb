#pragma once

// What the skills need of the battle around them: the target search and the
// skill-release buff triggers (wired by the battle once hits, damage and buffs
// are in), the local player's input record, and presentation (messages,
// sounds, effects). The battle installs one for each battle; until then a
// neutral one answers: searches find nothing, the trigger event reaches the
// unit's buff module without a record, and nothing is shown or queued.

#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/actions/skills/SearchRecords.h"

namespace naval {

class Unit;

class SkillServices {
  public:
    virtual ~SkillServices() = default;

    // ---- Rules
    // The caster's skill-release buff triggers for one executed stage; indirect when a buff
    // effect pressed the skill.
    virtual void OnSkillRelease(Unit& caster, int32_t skillId, int32_t stage, bool indirect);
    // The search area `area` placed around owner: at its skill position and heading when
    // skillPos is set, else at its position and heading.
    virtual TransformData GetTransfromData(const RangeModeInfo& area, const Unit& owner, bool skillPos);
    // Appends the units that match data (camp, kind, limit, order).
    virtual void SearchTypeTarget(const SelfInfo&, const TargetInfo&, std::vector<Unit*>&) {}
    // Keeps the units inside self.TransData by the area's mode.
    virtual void SearchRangeTarget(const SelfInfo&, const RangeModeInfo&, std::vector<Unit*>&) {}

    // ---- Input
    // A special operation for the local player's next input record (kind 7: skill replacement).
    virtual void SetOtherParam(int32_t, uint16_t, uint16_t) {}

    // ---- Presentation
    // A short floating message, shown only on the client of that role's player.
    virtual void ShowMessage(std::string_view, int32_t) {}
    // A step sound of a skill at the position of the role of that index, and its stop (the
    // battle's sound).
    virtual void PlaySound(int32_t soundId, int32_t roleIndex);
    virtual void StopSound(int32_t soundId, int32_t roleIndex);
    // Stops the unit effects started for that role and skill.
    virtual void StopUnitEffects(int32_t, int32_t) {}

    static SkillServices& Current();
    // Whether a battle or a test installed its own.
    static bool HasInstalled();
    // Installs the battle's services (not owned); null puts the neutral ones back.
    static void Install(SkillServices* services);
};

}  // namespace naval
