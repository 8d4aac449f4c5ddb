#pragma once

// The tutorial played without a player, to its end in the harbour: the guide's waiting steps end
// by themselves (the guide's auto-play), and this run follows the tutorial battle to its game over,
// touches the result window, and once the harbour is back with the role and the tavern initialised
// quits. Every line it logs starts with "naval: tutorial".

#include <cstdint>

namespace naval {

class Engine;

class TutorialRun {
  public:
    // After every rendered frame.
    void AfterFrame(Engine& engine);
    // 1 when the battle ended but no result window came or the harbour did not come back.
    int ExitCode() const { return failed_ ? 1 : 0; }

  private:
    bool inBattle_ = false;
    bool ended_ = false;
    bool back_ = false;
    bool failed_ = false;
    int64_t resultSince_ = -1;  // rendered frame of the game over, while the result window is awaited
    int64_t touchedAt_ = -1;    // rendered frame of the touch, while the harbour is awaited
    int64_t quitAtFrame_ = -1;
};

}  // namespace naval
