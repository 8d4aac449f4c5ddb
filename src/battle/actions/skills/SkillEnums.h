#pragma once

#include <cstdint>

namespace naval {

// The steps of a skill's step machine; the numbers are also the step numbers of the stage data.
enum class SkillStep : int32_t {
    NoUse = 0,
    Read = 1,
    Turn = 2,
    Prepare = 3,
    Consume = 4,
    Stockpile = 5,
    Release = 6,
    Duration = 7,
    CD = 8,
    End = 9,
};

// How a stage is aimed; FullDirection to DirectionRectangle aim by direction.
enum class SkillReleaseType : int32_t {
    None = 0,
    Range = 1,
    FullRange = 2,
    FullDirection = 3,
    Direction = 4,
    DirectionFan = 5,
    DirectionLine = 6,
    DirectionRectangle = 7,
    DirectionCricle = 8,
    Head = 9,
};

// When the link window of a stage opens.
enum class StageType : int32_t { None = 0, FrontCheck = 1, BehindCheck = 2, CustomCheck = 3 };

// Which display callbacks a refresh feeds.
enum class SkillUIState : int32_t { All = 0, CD = 1, Duration = 2, Read = 3, Ban = 4, Use = 5 };

// Where a skill of a role comes from.
enum class SkillSource : int32_t { Unit = 0, Innate = 1, Item = 2 };

// The process-wide skill rule set.
enum class SkillMode : int32_t { Normal = 0, MixSkill = 1 };

}  // namespace naval
