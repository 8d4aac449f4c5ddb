#pragma once

// A 20-minute recording for the seek figures: 36,000 frames of the single-player test room, its
// own hero wandering. The battle of the test room ends by a fallen base after some 14,000
// frames, so the fixture's bases cannot fall (in the live battle and in every playback alike):
// the battle goes on to 20 minutes with its heroes, soldiers and towers at work.

#include <cstdint>
#include <filesystem>

#include "battle/loop/replay/ReplayRun.h"

namespace naval::bench {

constexpr uint32_t kLongReplayFrames = 36000;

std::filesystem::path SourceData();
// Every base of the battle stays afloat (after every frame, before the next can sink one).
void HoldBases();
// Recorded once, on first use, headless; with the live battle's hash of every frame.
const BattleRunResult& LongRecording();

}  // namespace naval::bench

namespace naval::bench {
// The headless seek figures' replay goes (with its engine), before a figure that shows its battle.
void CloseHeadlessSeekSession();
}  // namespace naval::bench
