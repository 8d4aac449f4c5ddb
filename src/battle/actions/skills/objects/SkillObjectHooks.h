#pragma once

// How buff effects lay skill objects: into the battle of the owner (the
// installed UnitServices' manager). InstallSkillObjectHooks fills any hook
// record with the members
//   createMine(Unit* owner, const TransformData&, int32_t skillId, const std::string& buffIds, int32_t name)
//   createFrostPath(Unit* owner, const TransformData&, int32_t skillId)
//   createFrostField(Unit* owner, const TransformData&, int32_t skillId)
// so the buff system needs no header of the objects.

#include <cstdint>
#include <string>
#include <string_view>

#include "battle/actions/skills/SearchRecords.h"

namespace naval {

class FrostField;
class FrostPath;
class Mine;
class ProtuctManager;
class Unit;

// The skill objects of the battle now installed.
ProtuctManager& CurrentProtucts();

Mine* CreateMine(Unit* owner, const TransformData& data, int32_t skillId, std::string_view buffIds,
                 int32_t name);
FrostPath* CreateFrostPath(Unit* owner, const TransformData& data, int32_t skillId);
FrostField* CreateFrostField(Unit* owner, const TransformData& data, int32_t skillId);

template <class Hooks>
void InstallSkillObjectHooks(Hooks& hooks) {
    hooks.createMine = [](Unit* owner, const TransformData& data, int32_t skillId, const std::string& buffIds,
                          int32_t name) { CreateMine(owner, data, skillId, buffIds, name); };
    hooks.createFrostPath = [](Unit* owner, const TransformData& data, int32_t skillId) {
        CreateFrostPath(owner, data, skillId);
    };
    hooks.createFrostField = [](Unit* owner, const TransformData& data, int32_t skillId) {
        CreateFrostField(owner, data, skillId);
    };
}

}  // namespace naval
