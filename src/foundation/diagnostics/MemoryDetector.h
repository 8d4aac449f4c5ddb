/*
 * Declares the memory display, which attaches itself to a console's drawing callbacks when
 * constructed.
 */
#pragma once

#include <vector>

#include "foundation/diagnostics/ConsoleCanvas.h"

namespace naval {

class GameConsole;

// Shows memory and lockstep figures.
class MemoryDetector {
  public:
    // Decimal megabytes: 2000000 bytes make 2.
    static constexpr float ByteToM = 0.000001f;

    explicit MemoryDetector(GameConsole& console);

    void OnGUI(IConsoleCanvas& canvas);

    std::vector<ConsoleRect> rects;
    GameConsole* gameConsole;
};

}  // namespace naval
