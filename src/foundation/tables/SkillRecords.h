#pragma once

#include <string>
#include <vector>

#include "math/FInt.h"

namespace naval {

// Records of the skill system that "SkillStage" cells describe in JSON or in
// short lists. Members absent from the text keep the values given here.

// How a stage is aimed.
struct SkillReleaseInfo {
    int Type = 0;
    int Range = 0;
    int OutCore = 0;
    int Rad = 0;
    int Width = 0;
    int Length = 0;
    int Radius = 0;
};

// Which units a stage may target.
struct TargetInfo {
    int Camp = 6;
    int Type = 11;
    int Min = 0;
    int Max = -1;
    int IncludeSelf = 0;
    std::vector<int> Order;  // empty when absent
    int IsUnit = 1;
};

// The combo link to the next stage.
struct SkillLinkInfo {
    int Type = 0;
    int StartCheckTimePoint = 0;
    int CheckTime = 0;
};

// The cost of a stage.
struct SkillConsumeInfo {
    int Type = 0;
    int Num = 0;
};

// A timed event of a skill step; `StartTime` and `Processed` belong to a
// running skill, which works on its own copy.
struct SkillStepEvent {
    int EventId = 0;
    int StartPoint = 0;
    FInt StartTime;
    bool Processed = false;
};

struct SkillStepInfo {
    int StepIndex = 0;
    std::vector<SkillStepEvent> events;
};

// Per-step rules, each a "|" list of skill step numbers.
struct SkillStepState {
    std::string InterruptInfo;
    std::string SkipInfo;
    std::string PressInfo;
};

// One sound of a skill step; `StartTime` and `Played` belong to a running skill.
struct SkillStepSound {
    int StepIndex = 0;
    int SoundID = 0;
    int TimePoint = 0;
    FInt StartTime;
    bool Played = false;
};

}  // namespace naval
