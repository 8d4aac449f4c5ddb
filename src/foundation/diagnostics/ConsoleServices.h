#pragma once

#include <functional>
#include <optional>
#include <string>

#include "math/FInt.h"

namespace naval {

// Figures of the lockstep driver shown by the memory panel.
struct LockstepFigures {
    int StockSize = 0;
    int StockSizeRecommend = 0;
    int ForeSight = 0;
    int StepCount = 0;
    int FrameIndex = 0;
};

// Memory figures in bytes.
struct MemoryFigures {
    double allocated = 0, reserved = 0, unusedReserved = 0, heapSize = 0, heapUsed = 0;
};

// What the console's panels ask of the layers above. The app, the tutorial
// and the battle install these at start-up; an empty one means "not there".
struct ConsoleServices {
    // The active scene's name.
    std::function<std::string()> activeSceneName;
    // PauseAll of the battle globals.
    std::function<bool()> battlePaused;
    // Release of the tutorial's guide manager.
    std::function<void()> releaseNoviceGuide;
    // GameOver of the battle facade.
    std::function<void()> battleGameOver;
    // LoadScene of the signal bridge (scene name, loading flag, factor).
    std::function<void(const std::string&, bool, FInt)> loadScene;
    // The lockstep driver's figures, when it exists.
    std::function<std::optional<LockstepFigures>()> lockstep;
    // sendInputCount of the input collector, when it exists.
    std::function<std::optional<int>()> sendInputCount;
    // Null: the process's allocator figures.
    std::function<MemoryFigures()> memory;

    static ConsoleServices& Instance();
};

}  // namespace naval
