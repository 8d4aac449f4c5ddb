/*
 * Derives the combat clock from the step count and stores the frame hook and the data paths.
 */
#include "battle/common/Global.h"

#include <utility>

#include "foundation/CommonFunc.h"

namespace naval {

namespace {
std::function<void(uint32_t)>& FrameCounterHook() {
    static std::function<void(uint32_t)> hook;
    return hook;
}
}  // namespace

int Global::CombatTimeFunc(int) {
    return CombatTime;
}

void Global::SetCombatTime(uint32_t stepCount) {
    // The hook runs before CombatTime is written, so a hook that reads the clock sees the previous
    // step's time.
    if (FrameCounterHook()) FrameCounterHook()(stepCount);
    // Both products on the raw value as signed 64-bit integers, then the floor of the FInt.
    const int64_t step = static_cast<int32_t>(stepCount);
    // Step 1 gives 143165577000 / 2^32 = 33.3, so 33 ms; multiplying before the floor keeps lost
    // fractions from adding up.
    const uint64_t raw = static_cast<uint64_t>(detalTime.RawValue()) * 1000u * static_cast<uint64_t>(step);
    CombatTime = FInt::FromRaw(static_cast<int64_t>(raw)).ToInt();
}

void Global::SetFrameCounterHook(std::function<void(uint32_t)> hook) {
    FrameCounterHook() = std::move(hook);
}

void Global::SetFilesPath(std::string path) {
    FilesPath = std::move(path);
    ReplayFilePath = FilesPath + "/Replay/";
}

void Global::InstallCombatClock() {
    CommonFunc::SetCombatTimeSource(&CombatTime);
}

}  // namespace naval
