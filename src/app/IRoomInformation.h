#pragma once

namespace naval {

// The match room model as this layer sees it; the battle and lobby layers
// bind the real model under this type.
class IRoomInformation {
  public:
    virtual ~IRoomInformation() = default;
    virtual int MyPlayerId() const = 0;
    virtual unsigned RoomId() const = 0;
};

// The bound model until the room model is installed: no room.
class EmptyRoomInformation final : public IRoomInformation {
  public:
    int MyPlayerId() const override { return 0; }
    unsigned RoomId() const override { return 0; }
};

}  // namespace naval
