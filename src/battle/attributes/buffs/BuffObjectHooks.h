#pragma once

// How buff effects leave skill objects on the battlefield (mines, frost paths,
// frost fields). The skill-object system installs these for each battle on the
// buff manager; an unset hook does nothing.

#include <cstdint>
#include <functional>
#include <string>

#include "battle/actions/skills/SearchRecords.h"

namespace naval {

class Unit;

struct BuffObjectHooks {
    std::function<void(Unit* owner, const TransformData&, int32_t skillId, const std::string& buffIds,
                       int32_t name)>
        createMine;
    std::function<void(Unit*, const TransformData&, int32_t skillId)> createFrostPath;
    std::function<void(Unit*, const TransformData&, int32_t skillId)> createFrostField;
};

}  // namespace naval
