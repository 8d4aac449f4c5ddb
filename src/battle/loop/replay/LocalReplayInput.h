#pragma once

// The input of a recorded battle that was stepped without a relay: step n hands the battle the
// records of the recording's frame n, each for the seat it names, as the local player's input
// collector handed them live. Past the last frame it hands nothing.

#include <cstddef>

#include "battle/loop/BattleInput.h"

namespace naval {

class ReplayRecording;

class LocalReplayInput final : public IBattleInput {
  public:
    explicit LocalReplayInput(const ReplayRecording& recording) : recording_(recording) {}
    void Init() override { next_ = 0; }
    void UpdateFunction() override;
    // Every recorded frame has been handed out.
    bool Done() const;

  private:
    const ReplayRecording& recording_;
    size_t next_ = 0;
};

}  // namespace naval
