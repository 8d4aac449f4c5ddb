#pragma once

// The room set-up seam of a battle: the heroes of the room's seats, and for a
// battle without a relay room the local room itself. RoomManager is the
// battle's own; tests and benchmarks put set-ups of their own in its place.

namespace naval {

class IRoomSetUp {
  public:
    virtual ~IRoomSetUp() = default;
    // A battle without a relay room: builds the local room, hands it to the battle, then Init.
    virtual bool StartFunction() = 0;
    // The heroes of every seat (and what the battle needs before them). False stops the start.
    virtual bool Init() = 0;
};

}  // namespace naval
