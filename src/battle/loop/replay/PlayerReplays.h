#pragma once

// The client's replay library: every recording the replay recorder makes gets its row when it
// closes (the date it began, the war level, its frames, the local player's ship and whether
// the local camp won), and the library is pruned to its bound. The bound is the setting
// "ReplaysKept" (default ReplayLibrary::kDefaultBound) unless the run gives one.

#include <cstddef>
#include <optional>

#include "battle/loop/replay/ReplayLibrary.h"

namespace naval {

class PlayerReplays {
  public:
    static constexpr const char* kBoundKey = "ReplaysKept";

    // After the data folder is set (Global::SetFilesPath): the library of its replay folder,
    // its index beside it ("ReplayIndex"), hooked into the recorder.
    static void Install(std::optional<size_t> bound = std::nullopt);
    static void Uninstall();
    // The installed library, or null.
    static ReplayLibrary* Library();
    // The row of a recording closing now, from the battle as it stands.
    static ReplayRow RowOfBattle(const std::string& file, int64_t began, uint32_t frames);
};

}  // namespace naval
